// The game's sound events: each key plays its effect from the effects archive, read anew every
// time; once a priority effect starts, effects are dropped until none plays; the level-end jingles
// stop the music and are never dropped; other keys and missing files play nothing.

#include "tests/app/GameFolder.h"
#include "tests/platform/sound/SoundFiles.h"

#include "app/SoundEventTable.h"
#include "archive/ArchiveMemberBuffer.h"
#include "archive/ArchivePaths.h"
#include "archive/ResourceArchive.h"
#include "os/SystemClock.h"
#include "platform/kit/KitContext.h"

#include <cwchar>
#include <iterator>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// The effect files of the game, each packed with a length of its own: 100 ms, 110 ms, ...
const char* const kEffectFiles[] = {
    "/rotate_arrows.wav",      "/gem_collected.wav",  "/extra_teleport_IN.wav", "/extra_teleport_OUT.wav",
    "/extra_ColorBarrier.wav", "/extra_bouncer.wav",  "/extra_bomb.wav",        "/ColorGate.wav",
    "/quoralith_female.wav",   "/golden_female.wav",  "/ball_collosion.wav",    "/ball_shootOut.wav",
    "/disc_rotating3.wav",     "/disc_rotating4.wav", "/extra_gravitron.wav",   "/extra_trapdoor.wav",
};

// A module's index here also picks its bytes in ModuleBytes, so a test that packs a single module
// must pass the index that belongs to its name, as with 2 for /QL_GAMEOVER.MOD.
const char* const kModules[] = {"/Quoralith_ingame.MOD", "/QL_LEVEL-COMPLETE.MOD", "/QL_GAMEOVER.MOD"};

uint32_t EffectLength(const std::string& file)
{
    for (size_t i = 0; i < std::size(kEffectFiles); ++i) {
        if (file == kEffectFiles[i])
            return static_cast<uint32_t>(100 + 10 * i);
    }
    return 0;
}

// ModuleSized tells the modules apart by their byte size alone, so the results for the three
// indices must differ in size.
std::vector<uint8_t> ModuleBytes(size_t index) { return soundfiles::Mod(static_cast<unsigned>(index + 1), {200}); }

// The game's start hook as the framework calls it: after the display has opened, so that the
// menu's pictures load.
class GameAtItsStart : public GameApp {
public:
    using GameApp::GameApp;
    HRESULT OnInit() override
    {
        context->SetDisplayOpen(true);
        return GameApp::OnInit();
    }
};

// Packs small archives with known lengths, starts the game on them and turns the library's log of
// calls into words. Tests that need other archives pack them over these, before Start or between
// two events.
class SoundEvents : public GameFolder {
protected:
    void SetUp() override
    {
        GameFolder::SetUp();
        PackEffects({});
        PackMusic();
    }

    // Every effect at its own length, but for the files given other bytes (empty: left out).
    void PackEffects(const std::map<std::string, std::vector<uint8_t>>& replaced) const
    {
        std::vector<SoundMember> members;
        for (const char* file : kEffectFiles) {
            auto other = replaced.find(file);
            if (other == replaced.end())
                members.push_back(SoundMember{file, soundfiles::Wav(EffectLength(file))});
            else if (!other->second.empty())
                members.push_back(SoundMember{file, other->second});
        }
        PackArchive("effects.vfs", members);
    }

    void PackMusic() const
    {
        std::vector<SoundMember> members;
        for (size_t i = 0; i < std::size(kModules); ++i)
            members.push_back(SoundMember{kModules[i], ModuleBytes(i)});
        PackArchive("music.vfs", members);
    }

    // Both configurations are fields because the app is handed their addresses. The calls made
    // during OnInit are stepped over, so Played reports only what a test causes itself.
    void Start(SoundConfig sound = GameSoundConfig())
    {
        config = Config();
        soundConfig = sound;
        app = std::make_unique<GameAtItsStart>(&config, &soundConfig);
        ASSERT_EQ(app->OnInit(), S_OK);
        heard = SoundCalls().size();
    }

    // What the library was asked to play since the last look, in words: "effect <file>",
    // "music <module> once", "stop music".
    Strings Played()
    {
        Strings played;
        std::string module;
        const Strings& calls = SoundCalls();
        // The position is kept in heard, so each logged call is reported once and a second look
        // with no event between gives an empty list. Calls that match no branch, such as
        // "loadSound", are passed over.
        for (; heard < calls.size(); ++heard) {
            const std::string& call = calls[heard];
            // For "playSound 110ms" the text from position 10 is "110ms"; stoul stops at the
            // letters and gives 110, which EffectNamed turns into /gem_collected.wav.
            if (call.rfind("playSound ", 0) == 0)
                played.push_back("effect " + EffectNamed(std::stoul(call.substr(10))));
            else if (call.rfind("loadMusic ", 0) == 0)
                module = ModuleSized(std::stoul(call.substr(10)));
            else if (call.rfind("playMusic", 0) == 0)
                played.push_back("music " + module + call.substr(9));
            else if (call == "stopMusics")
                played.push_back("stop music");
        }
        return played;
    }

    static std::string EffectNamed(unsigned long milliseconds)
    {
        for (const char* file : kEffectFiles) {
            if (EffectLength(file) == milliseconds)
                return file;
        }
        // A length that belongs to no listed file stays readable, so a failed comparison shows
        // what was really played.
        return std::to_string(milliseconds) + " ms";
    }

    static std::string ModuleSized(unsigned long bytes)
    {
        for (size_t i = 0; i < std::size(kModules); ++i) {
            if (ModuleBytes(i).size() == bytes)
                return kModules[i];
        }
        return std::to_string(bytes) + " bytes";
    }

    void Play(const wchar_t* key) { app->PlaySoundEvent(key); }

    AppConfig config{};
    SoundConfig soundConfig{};
    // Declared after the two configurations it points to, so it is destroyed before them.
    std::unique_ptr<GameApp> app;
    // Index of the first entry of SoundCalls that Played has not looked at yet.
    size_t heard = 0;
};

TEST_F(SoundEvents, APriorityEffectDropsTheNextUntilNoEffectPlays)
{
    Start();
    Play(L"GEM_UTKOZES");
    Play(L"RUGO");
    EXPECT_EQ(Played(), (Strings{"effect /gem_collected.wav"}));
    EXPECT_TRUE(GameApp::priorityLatch);

    // The gem effect lasts 110 ms. After 109 ms it still plays and the spring is dropped; one more
    // millisecond ends it, and the next event gets through.
    Sleep(EffectLength("/gem_collected.wav") - 1);
    Play(L"RUGO");
    EXPECT_EQ(Played(), Strings{});

    Sleep(1);
    Play(L"RUGO");
    EXPECT_EQ(Played(), (Strings{"effect /extra_bouncer.wav"}));
    // The spring has no priority of its own, so the event that finds the speaker free leaves the
    // latch cleared.
    EXPECT_FALSE(GameApp::priorityLatch);
}

TEST_F(SoundEvents, APriorityEffectAfterAPlainOnePlaysAndTakesTheOneEffectObject)
{
    Start();
    Play(L"RUGO");
    Sleep(10);
    // The spring still has 140 of its 150 ms to go. A playing effect alone holds nothing back;
    // only the latch does, and a plain effect does not set it.
    Play(L"BOMBA");
    EXPECT_EQ(Played(), (Strings{"effect /extra_bouncer.wav", "effect /extra_bomb.wav"}));
    EXPECT_TRUE(GameApp::priorityLatch);
    // The spring sound was replaced, not mixed under the bomb.
    EXPECT_EQ(headless->Speaker().PlayingEffects(), 1u);
}

TEST_F(SoundEvents, ThePriorityHoldsEvenWhenItsEffectFailsToLoad)
{
    // The empty bytes leave the gem's file out of the archive, so its event can set the latch but
    // has nothing to play.
    PackEffects({{"/gem_collected.wav", {}}});
    Start();
    Play(L"RUGO");
    Play(L"GEM_UTKOZES");
    // What keeps the bomb out is the failed gem's latch together with the spring that is still
    // playing. Once the spring's 150 ms are over, the same event plays.
    Play(L"BOMBA");
    EXPECT_EQ(Played(), (Strings{"effect /extra_bouncer.wav"}));
    EXPECT_TRUE(GameApp::priorityLatch);

    Sleep(EffectLength("/extra_bouncer.wav"));
    Play(L"BOMBA");
    EXPECT_EQ(Played(), (Strings{"effect /extra_bomb.wav"}));
}

TEST_F(SoundEvents, TheJinglesStopTheMusicAndPlayOnceWhateverTheLatch)
{
    headless->SetModuleLength(3000);
    Start();
    app->PlayMusic(IN_GAME_MUSIC);
    // Sets the latch before the jingle, to show that the jingle gets past it. The gem goes on
    // playing under the jingle and the latch stays set, as the checks below confirm.
    Play(L"GEM_UTKOZES");
    Play(L"LEVELEND_FAILED");
    EXPECT_EQ(Played(), (Strings{"music /Quoralith_ingame.MOD once", "effect /gem_collected.wav", "stop music",
                                 "music /QL_GAMEOVER.MOD once"}));
    EXPECT_TRUE(GameApp::priorityLatch);
    EXPECT_EQ(headless->Speaker().PlayingEffects(), 1u);

    // The second jingle cuts off the first in the same way as the first cut off the in-game music.
    Play(L"LEVELEND_OK");
    EXPECT_EQ(Played(), (Strings{"stop music", "music /QL_LEVEL-COMPLETE.MOD once"}));
    EXPECT_TRUE(headless->Speaker().IsMusicPlaying());
    Sleep(3000);
    EXPECT_FALSE(headless->Speaker().IsMusicPlaying());
}

class SoundEventsSilentKey : public SoundEvents, public ::testing::WithParamInterface<const wchar_t*> {};

TEST_P(SoundEventsSilentKey, PlaysNothingAndClearsTheLatchOnlyWhenNoEffectPlays)
{
    Start();
    Play(L"GEM_UTKOZES");
    // Throws away the report of the gem effect, so that the next look covers the silent key alone.
    Played();
    Play(GetParam());
    EXPECT_EQ(Played(), Strings{});
    EXPECT_TRUE(GameApp::priorityLatch);

    // With the gem's 110 ms over, even a key that plays nothing clears the latch: the check for
    // playing effects does not depend on the key being known.
    Sleep(EffectLength("/gem_collected.wav"));
    Play(GetParam());
    EXPECT_EQ(Played(), Strings{});
    EXPECT_FALSE(GameApp::priorityLatch);
}

// Near misses of real keys are among them: LEVEL_END_OK for LEVELEND_OK, lower case, and a
// trailing space. A key has to match exactly.
INSTANTIATE_TEST_SUITE_P(Keys, SoundEventsSilentKey,
                         ::testing::Values(L"GAMEOVER", L"LEVEL_END_OK", L"LEVEL_END_FAILED", L"gem_utkozes",
                                           L"GEM_UTKOZES ", L""));

TEST_F(SoundEvents, EveryEffectIsReadFromTheArchiveAnew)
{
    Start();
    Play(L"RUGO");
    Sleep(1000);
    // The spring's file now has the bomb's length of 160 ms, so the second RUGO is reported under
    // the bomb's name. That name is the proof that the new bytes were read and not a kept copy.
    PackEffects({{"/extra_bouncer.wav", soundfiles::Wav(EffectLength("/extra_bomb.wav"))}});
    Play(L"RUGO");
    EXPECT_EQ(Played(), (Strings{"effect /extra_bouncer.wav", "effect /extra_bomb.wav"}));
}

TEST_F(SoundEvents, AMissingArchiveOrMemberOrDamagedFileIsSilentAndTheNextEventTriesAgain)
{
    // Removed before Start, whose own check then shows that the game starts without either
    // archive.
    std::filesystem::remove(Resource("effects.vfs"));
    std::filesystem::remove(Resource("music.vfs"));
    Start();
    Play(L"BOMBA");
    Play(L"LEVELEND_OK");
    // The jingle stops the music before its module is known to load, so the stop is heard even
    // when nothing follows it.
    EXPECT_EQ(Played(), (Strings{"stop music"}));

    // Now the archives exist, but the bomb is left out, the spring is no wave file and the music
    // archive lacks the module LEVELEND_OK needs.
    PackEffects({{"/extra_bomb.wav", {}}, {"/extra_bouncer.wav", {'n', 'o', ' ', 'w', 'a', 'v', 'e'}}});
    PackArchive("music.vfs", {SoundMember{"/QL_GAMEOVER.MOD", ModuleBytes(2)}});
    Play(L"BOMBA");
    Play(L"RUGO");
    Play(L"LEVELEND_OK");
    EXPECT_EQ(Played(), (Strings{"stop music"}));
    EXPECT_EQ(headless->Speaker().PlayingEffects(), 0u);
    EXPECT_FALSE(headless->Speaker().IsMusicPlaying());

    PackEffects({});
    // The earlier failed bomb events do not block this one, because no effect is playing.
    Play(L"BOMBA");
    Play(L"LEVELEND_FAILED");
    EXPECT_EQ(Played(), (Strings{"effect /extra_bomb.wav", "stop music", "music /QL_GAMEOVER.MOD once"}));
}

TEST_F(SoundEvents, AtVolumeZeroTheLibraryStillGetsEveryEventAndTheJinglesPlay)
{
    // Saved before Start, so that the game finds the volumes when it starts.
    SaveVolumes(0, 0);
    Start();
    Play(L"LEVELEND_OK");
    Play(L"RUGO");
    EXPECT_EQ(Played(), (Strings{"stop music", "music /QL_LEVEL-COMPLETE.MOD once", "effect /extra_bouncer.wav"}));
    EXPECT_EQ(headless->Speaker().MusicVolume(), 0u);
    EXPECT_EQ(headless->Speaker().EffectVolume(), 0u);
    EXPECT_TRUE(headless->Speaker().IsMusicPlaying());
}

TEST_F(SoundEvents, WithoutSoundOutputTheEventsReachTheLibraryAndNothingPlays)
{
    Start(SoundConfig{0, 0, 1, 10, 10});
    Play(L"GEM_UTKOZES");
    // The gem has just taken the latch, yet the spring is passed on: without output no effect ever
    // plays, so the latch holds nothing back.
    Play(L"RUGO");
    Play(L"LEVELEND_OK");
    EXPECT_EQ(Played(), (Strings{"effect /gem_collected.wav", "effect /extra_bouncer.wav", "stop music",
                                 "music /QL_LEVEL-COMPLETE.MOD once"}));
    EXPECT_EQ(headless->Speaker().PlayingEffects(), 0u);
    EXPECT_FALSE(headless->Speaker().IsMusicPlaying());
}

// Each key with the effect it names and whether it holds the others back, played from the
// archive the build made for the game.
struct EffectKey {
    const wchar_t* key;
    const wchar_t* file;
    // The value expected in priorityLatch after the key is played on a quiet speaker.
    bool priority;
};

// GoogleTest finds this by argument lookup and uses it to show a parameter in messages. Copying
// wide characters one by one into a narrow string works because the keys are plain ASCII.
void PrintTo(const EffectKey& effect, std::ostream* out)
{
    *out << std::string(effect.key, effect.key + std::wcslen(effect.key));
}

const EffectKey kEffectKeys[] = {
    {L"IRANYITO_FORGATAS", L"/rotate_arrows.wav", false},
    {L"GEM_UTKOZES", L"/gem_collected.wav", true},
    {L"TELEPORT_IN", L"/extra_teleport_IN.wav", false},
    {L"TELEPORT_OUT", L"/extra_teleport_OUT.wav", false},
    {L"PAINTING", L"/extra_ColorBarrier.wav", true},
    {L"RUGO", L"/extra_bouncer.wav", false},
    {L"BOMBA", L"/extra_bomb.wav", true},
    {L"COLORGATE", L"/ColorGate.wav", true},
    {L"QUORALITH_ON", L"/quoralith_female.wav", true},
    {L"QUORALITH_OK", L"/quoralith_female.wav", true},
    {L"QUORALITH_ON2OK", L"/golden_female.wav", true},
    {L"BALLK_UTKOZESE", L"/ball_collosion.wav", false},
    {L"BALLS_OUTSHOOT_DISC", L"/ball_shootOut.wav", false},
    {L"TARCSA_FORGATAS3", L"/disc_rotating3.wav", false},
    {L"TARCSA_FORGATAS4", L"/disc_rotating4.wav", false},
    {L"GRAVITRON", L"/extra_gravitron.wav", true},
    {L"TRAPDOOR", L"/extra_trapdoor.wav", true},
};

class GameEffect : public SoundEvents, public ::testing::WithParamInterface<EffectKey> {
protected:
    void SetUp() override
    {
        // Skips SoundEvents::SetUp on purpose of the test: the archive with made-up lengths must
        // not stand where the built one is linked.
        GameFolder::SetUp();
        LinkBuiltArchive("effects.vfs");
    }

    // The size of a member of the game's effects archive, 0 when it is missing.
    static uint32_t BuiltMemberSize(const wchar_t* file)
    {
        ResourceArchive archive;
        ArchiveMemberBuffer member;
        // Zeroed so that a failure to open the archive or the member ends in size 0, which the
        // test then rejects.
        MemberData data{};
        if (SUCCEEDED(archive.Open(EFFECTS_ARCHIVE)) && SUCCEEDED(member.Open(&archive, file)))
            member.GetData(&data);
        uint32_t size = data.size;
        member.Close();
        return size;
    }
};

TEST_P(GameEffect, PlaysItsFileFromTheGamesArchiveAndHoldsTheOthersBackWhenItHasPriority)
{
    uint32_t size = BuiltMemberSize(GetParam().file);
    // A plain PCM wave header takes 44 bytes, so the member must hold more than a header.
    ASSERT_GT(size, 44u);
    Start();

    Play(GetParam().key);

    const Strings& calls = SoundCalls();
    // Played is not called here, so heard still marks the first call after the start. One event
    // must make exactly two calls, a load and a play; the assertion also guards the indexing
    // below.
    ASSERT_EQ(calls.size(), heard + 2);
    // The byte count ties the load to the member named in the table, since the log gives no file
    // name.
    EXPECT_EQ(calls[heard], "loadSound " + std::to_string(size) + " bytes");
    EXPECT_EQ(calls[heard + 1].rfind("playSound ", 0), 0u);
    EXPECT_NE(calls[heard + 1], "playSound 0ms");
    EXPECT_EQ(GameApp::priorityLatch, GetParam().priority);
    EXPECT_EQ(headless->Speaker().PlayingEffects(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryKey, GameEffect, ::testing::ValuesIn(kEffectKeys),
                         [](const ::testing::TestParamInfo<EffectKey>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and wants them unique; the keys meet both rules.
                             return std::string(info.param.key, info.param.key + std::wcslen(info.param.key));
                         });

}  // namespace
