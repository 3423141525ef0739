// The in-game music as the frames keep it: none during the logos and the loading frames, then the
// module started whenever no music plays, so it returns after it ends or after a jingle; with the
// saved music volume at 0 it never starts, while the jingles still play; without a sound device,
// where nothing ever plays, it is tried once a second.

#include "tests/app/GameRun.h"
#include "tests/platform/sound/SoundFiles.h"

#include "os/SystemClock.h"

#include <algorithm>
#include <string>

namespace {

using Strings = std::vector<std::string>;

// The tests judge the music by the log of sound calls. Started() pairs plays with loads and so
// shows what was played and in which order; Loads() counts loads alone, so it also sees attempts
// that never lead to a play.
class Music : public GameRun {
protected:
    void SetUp() override
    {
        // The three modules must differ in size, because Named() tells them apart by their byte
        // count alone.
        GameRun::SetUp();
        std::filesystem::remove(Resource("music.vfs"));
        PackArchive("music.vfs", {{"/Quoralith_ingame.MOD", soundfiles::Mod(1, {200})},
                                  {"/QL_LEVEL-COMPLETE.MOD", soundfiles::Mod(2, {200})},
                                  {"/QL_GAMEOVER.MOD", soundfiles::Mod(3, {200})}});
        // In milliseconds of the tick clock: long enough for the tests to look at the log while a
        // module still plays.
        headless->SetModuleLength(1000);
    }

    // The modules started so far, by name.
    Strings Started() const
    {
        // A play call names no module, so each one is credited to the latest load before it. A
        // load with no play after it adds nothing.
        Strings started;
        std::string loaded;
        for (const std::string& call : SoundCalls()) {
            if (call.rfind("loadMusic ", 0) == 0)
                loaded = call;
            else if (call.rfind("playMusic", 0) == 0)
                started.push_back(Named(loaded));
        }
        return started;
    }
    // The modules read from the archive and handed to the library so far.
    size_t Loads() const
    {
        // Counted from the start of the run, so a test that wants a span must subtract an earlier
        // count.
        return static_cast<size_t>(std::count_if(SoundCalls().begin(), SoundCalls().end(), [](const std::string& call) {
            return call.rfind("loadMusic ", 0) == 0;
        }));
    }
    static std::string Named(const std::string& load)
    {
        // In the order of the numbers given to Mod() in SetUp: index 0 belongs to Mod(1), index 2
        // to Mod(3).
        const char* names[] = {"in-game", "level complete", "game over"};
        for (unsigned i = 0; i < 3; ++i)
            if (load == "loadMusic " + std::to_string(soundfiles::Mod(i + 1, {200}).size()) + " bytes")
                return names[i];
        // A load of any other size keeps its own text, which then shows in the failed comparison.
        return load;
    }
};

TEST_F(Music, TheInGameMusicStartsAfterTheLoadingFramesAndAgainWheneverItHasEnded)
{
    DWORD started = 0;
    Play({When(
              "the logos", [](WatchedGame& game) { return game.frames == 30; },
              [this](WatchedGame&) {
                  EXPECT_TRUE(Started().empty());
                  Key();
              }),
          When(
              "the loading frames", [](WatchedGame&) { return GameApp::loadingStage == 8; },
              [this](WatchedGame&) { EXPECT_TRUE(Started().empty()); }),
          Then("the first menu frame",
               [&, this](WatchedGame&) {
                   // The exact list also proves that the module was started only once up to here.
                   EXPECT_EQ(Started(), Strings{"in-game"});
                   started = GetTickCount();
               }),
          When(
              "the module ended", [&](WatchedGame&) { return GetTickCount() > started + 1100; },
              [this](WatchedGame&) {
                  // 1100 ms is one module length of 1000 plus a margin, and less than two, so
                  // exactly one restart is due.
                  EXPECT_EQ(Started(), (Strings{"in-game", "in-game"}));
              }),
          Then("a jingle", [](WatchedGame& game) { game.PlaySoundEvent(L"LEVELEND_OK"); }),
          Then("the frame after it",
               [this](WatchedGame&) {
                   // The jingle counts as music playing, so no in-game start may come between or
                   // after.
                   EXPECT_EQ(Started(), (Strings{"in-game", "in-game", "level complete"}));
               }),
          After(160), Then("the jingle ended", [this](WatchedGame&) {
              // The wait has to outlast the jingle but not the in-game module that follows it, or
              // the list would have a further entry.
              EXPECT_EQ(Started(), (Strings{"in-game", "in-game", "level complete", "in-game"}));
          })});
}

TEST_F(Music, WithTheSavedMusicVolumeAtZeroOnlyTheJinglesPlay)
{
    // Saved before Play() so that the game starts with it; the first number is the music volume.
    SaveVolumes(0, 50);
    Play({SkipLogos(), MenuSettled(), After(200),
          Then("a jingle",
               [this](WatchedGame& game) {
                   EXPECT_TRUE(Started().empty());
                   game.PlaySoundEvent(L"LEVELEND_FAILED");
               }),
          After(200), Then("later", [this](WatchedGame&) { EXPECT_EQ(Started(), Strings{"game over"}); })});
    // The zero volume does reach the library, so the missing in-game music is a start withheld,
    // not just a silent one.
    EXPECT_TRUE(std::find(SoundCalls().begin(), SoundCalls().end(), "volumeMusics 0") != SoundCalls().end());
}

TEST_F(Music, WithoutASoundDeviceTheMusicIsTriedOnceASecond)
{
    // Loads are counted here instead of plays, since they show each try even when nothing can
    // sound.
    headless->RefuseSound(SoundRefusal::AllOutput);
    DWORD from = 0;
    size_t loadsBefore = 0;
    Play({SkipLogos(), MenuSettled(),
          Then("the menu",
               [&, this](WatchedGame&) {
                   from = GetTickCount();
                   loadsBefore = Loads();
                   EXPECT_GE(loadsBefore, 1u);
               }),
          When(
              "ten seconds later", [&](WatchedGame&) { return GetTickCount() - from >= 10000; },
              [&, this](WatchedGame&) {
                  // Ten seconds at one try a second give 10 loads; one more or less depends on
                  // where the span begins between two tries.
                  EXPECT_GE(Loads() - loadsBefore, 9u);
                  EXPECT_LE(Loads() - loadsBefore, 11u);
              })},
         5000);
}

TEST_F(Music, WithASoundDeviceAModuleThatEndedStartsAgainOnTheNextFrame)
{
    // Replaces the 1000 ms of SetUp, so that about fifty endings fall within the five seconds.
    headless->SetModuleLength(100);
    DWORD from = 0;
    int silentFrames = 0;
    Play({SkipLogos(), MenuSettled(), Then("the menu", [&](WatchedGame&) { from = GetTickCount(); }),
          When("five seconds later", [&, this](WatchedGame&) {
              // The condition doubles as a probe: it runs on the frames while the step waits and
              // adds 1 for each one without music.
              silentFrames += !headless->Speaker().IsMusicPlaying();
              return GetTickCount() - from >= 5000;
          })});
    EXPECT_EQ(silentFrames, 0);
    // 5000 / 100 = 50 loads, with those before the menu counted too. Tries only once a second
    // would give about 5 in that span.
    EXPECT_GE(Loads(), 5000u / 100);
}

}  // namespace
