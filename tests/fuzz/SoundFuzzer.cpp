// The WAV and MOD headers on any bytes, and the bytes played as the game plays its sounds: a
// member of the effects archive and one of the music archive, each read anew and loaded into the
// game's one effect and music object, then played on SDL's mixer (on its dummy driver), whose
// decoders take them as they take a player's archives. A header is read within the bytes given, and
// a load succeeds exactly when its header does.

#include "archive/ArchiveWriter.h"
#include "platform/sound/ModHeader.h"
#include "platform/sound/WaveHeader.h"
#include "tests/fuzz/FuzzFolder.h"
#include "tests/fuzz/FuzzGame.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Require(bool holds)
{
    if (!holds)
        std::abort();
}

// The bytes as the one member of an archive, compressed as the game's sound archives are.
void WriteSoundArchive(const std::string& archive, const std::string& member, const uint8_t* data, size_t size)
{
    ArchiveWriter writer;
    std::string error;
    Require(writer.AddMember(member, std::vector<uint8_t>(data, data + size), true, &error) &&
            writer.WriteFile(FuzzFolder::Get().Resource(archive), &error));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FuzzFolder::Get();
    FuzzGame& game = FuzzGame::WithMixer();
    WaveHeader wave{};
    const bool isWave = ReadWaveHeader(data, size, &wave);
    if (isWave)
        Require(wave.fileSize >= 12 && wave.fileSize <= size);
    const size_t moduleSize = ModuleFileSize(data, size);
    Require(moduleSize <= size);

    WriteSoundArchive("effects.vfs", "/effect.wav", data, size);
    WriteSoundArchive("music.vfs", "/module.MOD", data, size);
    game.PlayEffect(L"/effect.wav");
    Require(game.effect.IsLoaded() == isWave);
    game.PlayMusic(L"/module.MOD");
    Require(game.music.IsLoaded() == (moduleSize != 0));
    hssSpeaker& speaker = game.Speaker();
    speaker.playingChannelSounds();
    speaker.playingChannelMusics();
    game.Silence();
    Require(speaker.playingChannelSounds() == 0 && speaker.playingChannelMusics() == 0);
    return 0;
}
