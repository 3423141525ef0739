#include "tests/model/GameFolder.h"

#include "model/BoardTap.h"
#include "model/SoundCues.h"
#include "store/PlayerList.h"
#include "view/Menu.h"

#include <cwchar>
#include <string>
#include <vector>

namespace {

// Plays the first fixture level (two red discs, one under the rail and one below it, eight red
// marbles) to its end with taps alone, as a player would.
class TwoDiscScenario : public GameFolder {
protected:
    // Slots are numbered in quarter turns, with side 0 for up and 180 for down: at angle 90 the
    // down slot is (90 + 180) / 90 = 3, and at 360 the up slot wraps from 4 to 0. The result means
    // something only at a multiple of 90, so callers test Ready first.
    int FacingSlot(const CellRecord& cell, int side) const { return ((cell.discAngle + side) / 90) % 4; }

    static int Filled(const CellRecord& cell)
    {
        int filled = 0;
        for (int colour : cell.slotColour)
            filled += colour != 0;
        return filled;
    }

    static bool Ready(const CellRecord& cell)
    {
        return cell.discAngle % 90 == 0 && cell.completionCountdown == RESTING_COUNTDOWN;
    }

    // A tap on the board through the game's tap, its sounds kept.
    void Tap(int x, int y)
    {
        SoundCueList played;
        BoardTap(*controller).Tap(x, y, played);
        for (const std::wstring cue : played) {
            tapCues.push_back(cue);
            turns += cue == CUE_DISC_TURN_3 || cue == CUE_DISC_TURN_4;
        }
    }

    // The player's plan after each tick: fill the upper disc marble by marble, then pass every
    // marble it catches down into the lower disc.
    void Play()
    {
        CellRecord& upper = controller->board[4][1];
        CellRecord& lower = controller->board[4][2];
        const int centreX = 320 + 40;
        if (Ready(upper)) {
            if (upper.ground == D_OFF) {
                if (upper.slotColour[FacingSlot(upper, 0)] != 0 && Filled(upper) < 4)
                    Tap(centreX, 80 + 40);
            } else if (upper.slotColour[FacingSlot(upper, 180)] != 0) {
                // A marble shot at a taken slot would be turned back, so the shot waits until the
                // lower disc rests with its up slot empty.
                if (Ready(lower) && lower.slotColour[FacingSlot(lower, 0)] == 0)
                    Tap(centreX, 80 + 70);
            } else if (Filled(upper) > 0) {
                Tap(centreX, 80 + 40);
            }
        }
        if (Ready(lower) && lower.ground == D_OFF && lower.slotColour[FacingSlot(lower, 0)] != 0 && Filled(lower) < 4)
            Tap(centreX, 160 + 40);
    }

    std::unique_ptr<LevelController> controller;
    std::vector<std::wstring> cues;
    std::vector<std::wstring> tapCues;
    int turns = 0;
};

}  // namespace

TEST_F(TwoDiscScenario, TapsAloneWinTheLevelWithBothDiscsInTheirOwnColour)
{
    controller = MakeController();
    std::wcscpy(controller->menu->playerName, L"TESTER");
    controller->StartNewGame();
    ASSERT_EQ(controller->launchQueue.size(), 8u);

    int ticks = 0;
    int upperDoneTick = -1, lowerDoneTick = -1;
    while (controller->messageId == 0 && ticks < 3000) {
        controller->Draw(nullptr);
        controller->Update();
        ++ticks;
        for (const wchar_t* cue : controller->soundCues)
            cues.push_back(cue);
        if (upperDoneTick < 0 && controller->board[4][1].ground == D_OK)
            upperDoneTick = ticks;
        if (lowerDoneTick < 0 && controller->board[4][2].ground == D_OK)
            lowerDoneTick = ticks;
        if (controller->messageId == 0)
            Play();
    }

    ASSERT_EQ(controller->messageId, MSG_LEVEL_UP) << "after " << ticks << " ticks";
    EXPECT_GT(upperDoneTick, 0);
    EXPECT_GT(lowerDoneTick, upperDoneTick);
    // The last disc completes in tick T; its piece starts to show, and the level is won, in T + 13.
    EXPECT_EQ(ticks, lowerDoneTick + 13);
    EXPECT_EQ(controller->score, 1200);
    EXPECT_EQ(controller->level, 1);
    EXPECT_EQ(controller->lives, 3);
    EXPECT_TRUE(controller->launchQueue.empty());
    EXPECT_TRUE(controller->balls.empty());

    int discCues = 0, levelEndCues = 0;
    for (const std::wstring& cue : cues) {
        discCues += cue == L"QUORALITH_OK";
        levelEndCues += cue == L"LEVELEND_OK";
    }
    EXPECT_EQ(discCues, 2);
    EXPECT_EQ(levelEndCues, 1);
    EXPECT_EQ(cues.back(), L"LEVELEND_OK");
    int shots = 0;
    for (const std::wstring& cue : tapCues)
        shots += cue == L"BALLS_OUTSHOOT_DISC";
    EXPECT_EQ(shots, 4);
    // Filling a disc takes three turns, as no turn is needed after the fourth marble. Four marbles
    // passed down need two turns each from the up slot to the down slot, so 14 is the least
    // expected.
    EXPECT_GE(turns, 3 + 4 * 2 + 3);

    // A separate list loaded afresh shows that the result was stored and not just held by the
    // controller.
    PlayerList players;
    players.Load();
    const PlayerRecord stored = players.FindPlayer(L"TESTER");
    EXPECT_STREQ(stored.name, L"TESTER");
    EXPECT_EQ(stored.level, 1);
    EXPECT_EQ(stored.score, 1200);
    EXPECT_EQ(stored.lives, 3);
    EXPECT_EQ(stored.gems, 0);
}
