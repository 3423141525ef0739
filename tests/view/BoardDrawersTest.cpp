// The bank's drawers with the built pictures: where the slot marbles sit and which way they turn,
// which marbles are drawn and how, the fades of discs, blots and gems, the time bar, the score, and
// that a code outside its table draws nothing.

#include "harness/HeadlessLevel.h"
#include "tests/view/FrameCompare.h"
#include "view/ScoreText.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>

namespace {

// Draws single board elements with a fully loaded bank and compares the resulting pixels. Frame
// runs a drawing lambda on a fresh black surface; Same, Black and ChangedBox then judge the
// result, often against a second frame built from simpler calls. The folder, screen and bank are
// made once and shared by the suite, so a change to the bank's state lasts beyond the test that
// makes it. SetUp therefore turns shadows off each time, and the pulse test sets its own starting
// values.
class BoardDrawers : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        folder = new ProgramFolder(QUORALITH_BUILD_DIR "/Resources/demo640x480.vfs");
        screen = new HeadlessScreen;
        bank = new GraphicsBank(screen->Context());
        // The stages run in their numbered order, and all eight are needed because the tests reach
        // pictures from early and late stages alike.
        bank->LoadStage1();
        bank->LoadStage2();
        bank->LoadStage3();
        bank->LoadStage4();
        bank->LoadStage5();
        bank->LoadStage6();
        bank->LoadStage7();
        bank->LoadStage8();
    }

    static void TearDownTestSuite()
    {
        // Deleted in the reverse of the order they were made, as the bank was built on the
        // screen's context.
        delete bank;
        delete screen;
        delete folder;
    }

    void SetUp() override { bank->shadows = false; }

    // A black frame with what draw paints into it.
    std::unique_ptr<KitSurface> Frame(const std::function<void(KitSurface*)>& draw)
    {
        auto frame = std::make_unique<KitSurface>(screen->Context());
        // The clear flag matters: Black and ChangedBox look at every pixel, so leftover memory
        // contents would count as drawing.
        frame->Create(KIT_CREATE_SYSMEM | KIT_CREATE_CLEAR, 640, 480);
        frame->SetClipRect(nullptr);
        draw(frame.get());
        return frame;
    }

    static bool Black(const KitSurface& frame)
    {
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (frame.Row(y)[x] != 0)
                    return false;
        return true;
    }

    static bool Same(const KitSurface& a, const KitSurface& b) { return CompareFrames(a, b, 0).Same(); }

    // The box of the pixels where two frames differ: left, top, right, bottom (exclusive).
    static RECT ChangedBox(const KitSurface& a, const KitSurface& b)
    {
        // Starts inside out so that the first differing pixel sets all four sides: a single change
        // at (5, 7) gives 5, 7, 6, 8. Equal frames leave it inside out, and a check like left >=
        // 303 then holds by itself, so tests that rely on such bounds also check that something
        // was drawn.
        RECT box{INT_MAX, INT_MAX, INT_MIN, INT_MIN};
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 640; ++x)
                if (a.Row(y)[x] != b.Row(y)[x])
                    box = RECT{std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                               std::max(box.bottom, y + 1)};
        return box;
    }

    // A cell holding an open disc, placed by board column and row. A cell is 80 pixels wide and
    // high, so Disc(2, 2) lies at 160, 160.
    static CellRecord Disc(int column, int row, int colour = C_BLUE)
    {
        CellRecord cell;
        cell.x = CELL_SIZE * column;
        cell.y = CELL_SIZE * row;
        cell.ground = D_OFF;
        cell.discColour = colour;
        // Both colours are the same here; only the gold disc test sets them apart.
        cell.mapDiscColour = colour;
        return cell;
    }

    // Fills one of the four slots, numbered 0 top, 1 left, 2 bottom and 3 right. A slot needs both
    // its colour and its sprite set.
    static void PutMarble(CellRecord& cell, int slot, int colour = C_RED)
    {
        cell.slotColour[slot] = colour;
        cell.slotSpriteSet[slot] = SPRITES_SIDE;
    }

    // Null until SetUpTestSuite has run, and static because that function has no fixture object to
    // store them in.
    static ProgramFolder* folder;
    static HeadlessScreen* screen;
    static GraphicsBank* bank;
};

ProgramFolder* BoardDrawers::folder = nullptr;
HeadlessScreen* BoardDrawers::screen = nullptr;
GraphicsBank* BoardDrawers::bank = nullptr;

TEST_F(BoardDrawers, SlotMarblesAtRestSitAtTheTopLeftBottomAndRightOfTheirDisc)
{
    // Offsets of each slot marble's top left corner from the corner of its cell. Slot 0 of the
    // disc at 160, 160 is therefore drawn at 186, 160.
    const int corners[4][2] = {{26, 0}, {0, 27}, {27, 53}, {53, 26}};
    for (int slot = 0; slot < 4; ++slot) {
        CellRecord cell = Disc(2, 2);
        PutMarble(cell, slot);
        const auto drawn = Frame([&](KitSurface* dest) { bank->DrawDisc(dest, cell); });
        // The reference frame: an empty disc with the marble laid on top by hand, at full opacity,
        // full size and no turn.
        const auto placed = Frame([&](KitSurface* dest) {
            bank->DrawDisc(dest, Disc(2, 2));
            bank->DrawBall(dest, C_RED, SPRITES_SIDE, 0, 160 + corners[slot][0], 160 + corners[slot][1], 255, 100, 0,
                           false);
        });
        EXPECT_TRUE(Same(*drawn, *placed)) << "slot " << slot;
    }
}

TEST_F(BoardDrawers, AsADiscTurnsItsMarblesMoveCounterClockwise)
{
    // Both frames hold the disc at the same angle, so the only pixels that differ are the
    // marble's, and the box follows the marble alone.
    const auto marbleBox = [&](int discAngle) {
        CellRecord empty = Disc(3, 3);
        empty.discAngle = discAngle;
        CellRecord full = empty;
        PutMarble(full, 0);
        const auto without = Frame([&](KitSurface* dest) { bank->DrawDisc(dest, empty); });
        const auto with = Frame([&](KitSurface* dest) { bank->DrawDisc(dest, full); });
        return ChangedBox(*without, *with);
    };
    // The angle counts down from 360 at rest: 342 is 18 degrees into the turn and 270 is the full
    // quarter.
    const RECT rest = marbleBox(360);
    const RECT turning = marbleBox(342);
    const RECT turned = marbleBox(270);
    EXPECT_LT(turning.left, rest.left);
    EXPECT_GT(turning.top, rest.top);
    EXPECT_LT(turned.left, turning.left);
    EXPECT_GT(turned.top, turning.top);
    // Slot 1 has the offset 0, 27, so in a cell that starts at x 240 its marble begins at 240. The
    // 2 pixels allow for a small difference in the turned position.
    EXPECT_LE(turned.left, 240 + 2);  // slot 0 now sits where slot 1 sat
}

TEST_F(BoardDrawers, ACompletingDiscFadesItsSlotMarblesOut)
{
    CellRecord full = Disc(1, 2);
    for (int slot = 0; slot < 4; ++slot)
        PutMarble(full, slot, C_YELLOW);
    const auto empty = Frame([&](KitSurface* dest) { bank->DrawDisc(dest, Disc(1, 2)); });
    // The countdown sets the opacity of the slot marbles: at 0 they are gone, at 10 they are
    // partly faded and at 20 they are stronger or weaker than at 10, which is all that the last
    // check asks.
    full.completionCountdown = 0;
    EXPECT_TRUE(Same(*Frame([&](KitSurface* dest) { bank->DrawDisc(dest, full); }), *empty));
    full.completionCountdown = 10;
    const auto half = Frame([&](KitSurface* dest) { bank->DrawDisc(dest, full); });
    full.completionCountdown = 20;
    const auto whole = Frame([&](KitSurface* dest) { bank->DrawDisc(dest, full); });
    EXPECT_FALSE(Same(*half, *empty));
    EXPECT_FALSE(Same(*half, *whole));
}

TEST_F(BoardDrawers, AGoldDiscFadesInOverTheDiscOfItsMapColour)
{
    const auto draw = [&](int colour, int glowTicks) {
        CellRecord cell = Disc(4, 1, colour);
        // The map colour is what shows under the gold while it fades in.
        cell.mapDiscColour = C_GREEN;
        cell.glowTicks = glowTicks;
        return Frame([&](KitSurface* dest) { bank->DrawDisc(dest, cell); });
    };
    // At 0 ticks the gold disc must look like a plain green one and at 20 like a finished gold
    // one; -1 stands for no fade running. At 10 it may match neither.
    EXPECT_TRUE(Same(*draw(C_GOLD, 0), *draw(C_GREEN, -1)));
    EXPECT_TRUE(Same(*draw(C_GOLD, 20), *draw(C_GOLD, -1)));
    EXPECT_FALSE(Same(*draw(C_GOLD, 10), *draw(C_GOLD, -1)));
    EXPECT_FALSE(Same(*draw(C_GOLD, 10), *draw(C_GREEN, -1)));
}

TEST_F(BoardDrawers, AQueuedMarbleEnteringFromTheLeftIsDrawnInPart)
{
    const auto queued = [&](int x) {
        return Frame([&](KitSurface* dest) { bank->DrawQueuedBalls(dest, {QueuedBall{x, 20, C_GREEN, 0}}); });
    };
    // A marble is 27 pixels wide, so one at -37 ends at -10 and lies wholly off the frame.
    EXPECT_TRUE(Black(*queued(-37)));
    const auto entering = queued(-20);
    EXPECT_FALSE(Black(*entering));
    const RECT box = ChangedBox(*entering, *Frame([](KitSurface*) {}));
    EXPECT_EQ(box.left, 0);
    // From -20 a 27 pixel marble reaches to 7, so only its last seven columns can show.
    EXPECT_LE(box.right, 7);
}

// Sets just what the tests vary; the roll frame and the sprite angle keep their defaults unless a
// test changes them.
FallingBall Falling(float x, float y, int colour, int spriteSet, int life)
{
    FallingBall ball;
    ball.x = x;
    ball.y = y;
    ball.colour = colour;
    ball.spriteSet = spriteSet;
    ball.life = life;
    return ball;
}

TEST_F(BoardDrawers, MovingMarblesTruncateTheirPositionAndFallingMarblesRoundIt)
{
    BallRecord rolling;
    rolling.x = 100.6f;
    rolling.y = 50.4f;
    rolling.colour = C_PINK;
    rolling.spriteSet = SPRITES_DOWN;
    rolling.rollFrame = 7;
    rolling.spriteAngle = 90;
    // Life 100 means full size, which lets this marble match the DrawBall reference drawn at 100.
    FallingBall falling = Falling(100.6f, 50.4f, C_PINK, SPRITES_DOWN, 100);
    falling.rollFrame = 7;
    falling.spriteAngle = 90;
    const auto ball = [&](int x, int y) {
        return Frame(
            [&](KitSurface* dest) { bank->DrawBall(dest, C_PINK, SPRITES_DOWN, 7, x, y, 255, 100, 90, false); });
    };
    // Only x tells the two rules apart: 100.6 becomes 100 when cut and 101 when rounded, while
    // 50.4 gives 50 either way.
    EXPECT_TRUE(Same(*Frame([&](KitSurface* dest) { bank->DrawMovingBalls(dest, {rolling}); }), *ball(100, 50)));
    EXPECT_TRUE(Same(*Frame([&](KitSurface* dest) { bank->DrawFallingBalls(dest, {falling}); }), *ball(101, 50)));
}

TEST_F(BoardDrawers, AFallingMarbleShrinksAndAtLifeZeroIsGone)
{
    FallingBall falling = Falling(300.0f, 200.0f, C_SILVER, SPRITES_SIDE, 50);
    const auto half = Frame([&](KitSurface* dest) { bank->DrawFallingBalls(dest, {falling}); });
    EXPECT_FALSE(Black(*half));
    const RECT box = ChangedBox(*half, *Frame([](KitSurface*) {}));
    // At half size a 27 pixel marble is about 13 wide. Shrunk around its centre it spans roughly
    // 307 to 320, so these bounds fail if it shrinks towards its corner or stays at full size.
    EXPECT_GE(box.left, 303);
    EXPECT_LE(box.right, 324);
    falling.life = 0;
    EXPECT_TRUE(Black(*Frame([&](KitSurface* dest) { bank->DrawFallingBalls(dest, {falling}); })));
}

TEST_F(BoardDrawers, MarbleShadowsFollowTheShadowFlag)
{
    // The shadow is dark: it shows on a light ground.
    const auto ball = [&](int colour, bool shadow) {
        return Frame([&](KitSurface* dest) {
            dest->FillRect(nullptr, 0xC0C0C0, 0, nullptr);
            bank->DrawBall(dest, colour, SPRITES_SIDE, 0, 200, 200, 255, 100, 0, shadow);
        });
    };
    bank->shadows = false;
    // The bank's flag overrules the argument: with it off, asking for a shadow changes nothing.
    EXPECT_TRUE(Same(*ball(C_BLUE, true), *ball(C_BLUE, false)));
    bank->shadows = true;
    const auto shadowed = ball(C_BLUE, true);
    EXPECT_FALSE(Same(*shadowed, *ball(C_BLUE, false)));
    const RECT shadow = ChangedBox(*shadowed, *ball(C_BLUE, false));
    // The marble ends at x 227. The shadow must stick out beyond that, but by no more than 4
    // pixels.
    EXPECT_LE(shadow.right, 200 + 4 + 27);
    EXPECT_GT(shadow.right, 200 + 27);
    // The shadow is drawn even where the marble's colour has no animation.
    EXPECT_FALSE(Same(*ball(399, true), *ball(399, false)));
}

TEST_F(BoardDrawers, APaintersBlotStaysAndFadesWhileItCoolsDown)
{
    CellRecord painter;
    painter.x = 240;
    painter.y = 160;
    painter.ground = ST_UP_DOWN;
    painter.extraKind = E_PAINT;
    painter.extraColour = C_YELLOW;
    // At cooldown 0 no blot is left, so this cell serves as the blank case before 20 and 1 are
    // compared.
    painter.painterCooldown = 0;
    EXPECT_TRUE(Black(*Frame([&](KitSurface* dest) { bank->DrawPaintBlot(dest, painter); })));
    painter.painterCooldown = 20;
    const auto strong = Frame([&](KitSurface* dest) { bank->DrawPaintBlot(dest, painter); });
    painter.painterCooldown = 1;
    const auto faint = Frame([&](KitSurface* dest) { bank->DrawPaintBlot(dest, painter); });
    EXPECT_FALSE(Black(*strong));
    EXPECT_FALSE(Same(*strong, *faint));
}

TEST_F(BoardDrawers, GemsFadeInOverTheirFirstTicksAndOutOverTheirLast)
{
    CellRecord cell;
    cell.x = 400;
    cell.y = 240;
    // The cell is captured by reference, so moving it further down changes what later calls draw.
    const auto gem = [&](int age, int lifetime) {
        return Frame([&](KitSurface* dest) {
            bank->DrawGems(dest, {GemRecord{400, 240, G_TYPE1 + 3, 4, age, lifetime}}, cell);
        });
    };
    EXPECT_TRUE(Black(*gem(0, 2010)));
    // By age 300 the fade-in is over, and it makes no difference how much longer the gem has been
    // there.
    EXPECT_TRUE(Same(*gem(300, 2010), *gem(1000, 2010)));
    EXPECT_FALSE(Same(*gem(100, 2010), *gem(300, 2010)));
    // The two fades mirror each other: at age 1900 of 2010 there are 110 ticks left, which must
    // look like age 110.
    EXPECT_TRUE(Same(*gem(1900, 2010), *gem(110, 2010)));
    EXPECT_TRUE(Black(*gem(2010, 2010)));
    // A gem on another cell is that cell's to draw.
    cell.x = 320;
    EXPECT_TRUE(Black(*gem(300, 2010)));
}

TEST_F(BoardDrawers, OnlyADirectionChangerIsDrawnTurned)
{
    CellRecord cell;
    cell.x = 80;
    cell.y = 160;
    cell.ground = ST_RIGHT_LEFT;
    const auto extra = [&](int kind, int angle) {
        cell.extraKind = kind;
        cell.arrowAngle = angle;
        return Frame([&](KitSurface* dest) { bank->DrawExtra(dest, cell); });
    };
    EXPECT_FALSE(Same(*extra(E_DIRECTION, 45), *extra(E_DIRECTION, 0)));
    EXPECT_TRUE(Same(*extra(E_SPRING, 45), *extra(E_SPRING, 0)));
    const RECT box = ChangedBox(*extra(E_SPRING, 0), *Frame([](KitSurface*) {}));
    // The bounds come to 77 and 164 for a cell from 80 to 160, so the picture may spill over the
    // cell's sides by 3 and 4 pixels.
    EXPECT_GE(box.left, 80 + 23 - 26);
    EXPECT_LE(box.right, 80 + 23 + 35 + 26);
}

TEST_F(BoardDrawers, TheTimeBarShrinksFromTheRightAndIsGoneOnceTheTimerPassesItsEnd)
{
    const auto bar = [&](float timer) { return Frame([&](KitSurface* dest) { bank->DrawTimeBar(dest, timer); }); };
    const auto full = bar(0.0f);
    // The fraction is dropped, so 100.6 uses up 100 columns of the fill. What remains starts at x
    // 10 and ends by x 124.
    const auto used = bar(100.6f);
    // The bar's left end shows the fill's column 100, and beyond x 124 only the frame is left.
    for (int row = 0; row < 15; ++row)
        EXPECT_EQ(used->Row(5 + row)[10], bank->timeBarFill->Row(row)[100]);
    const auto gone = bar(214.1f);
    // At 214.1 the fill has run out, and a much later time must give the very same picture, the
    // frame alone.
    EXPECT_TRUE(Same(*gone, *bar(400.0f)));
    for (int x = 125; x < 225; ++x)
        EXPECT_EQ(used->Row(12)[x], gone->Row(12)[x]) << x;
    EXPECT_FALSE(Same(*full, *gone));
    // The frame picture lies at the screen's top left corner, so screen and picture coordinates
    // agree.
    EXPECT_EQ(gone->Row(12)[100], bank->timeBar->Row(12)[100]);
}

TEST_F(BoardDrawers, ANegativeScoreShowsAsZeroAndTenMillionShowsNothing)
{
    const auto score = [&](int value) { return Frame([&](KitSurface* dest) { bank->DrawScore(dest, value); }); };
    EXPECT_TRUE(Same(*score(-50), *score(0)));
    EXPECT_FALSE(Black(*score(9999999)));
    // 9999999 is the last value that fits seven digits; one more leaves the whole frame black.
    EXPECT_TRUE(Black(*score(10000000)));
}

struct ScoreCase {
    int score;
    const wchar_t* text;
};

TEST(ScoreText, SevenDigitPlacesWithSpacesForMissingDigitsAndDotsBetweenThousands)
{
    // Missing digits take a space but missing dots take nothing, so the length grows with the
    // value: 999 gives 7 characters, 1005 gives 8 and 1000000 gives 9. Negative values count as 0,
    // down to INT_MIN, and values past seven digits give an empty text.
    const ScoreCase cases[] = {
        {-50, L"      0"},   {7, L"      7"},       {42, L"     42"},        {999, L"    999"},
        {1005, L"   1.005"}, {100000, L" 100.000"}, {1000000, L"1.000.000"}, {9999999, L"9.999.999"},
        {10000000, L""},     {INT_MAX, L""},        {INT_MIN, L"      0"},
    };
    for (const ScoreCase& c : cases) {
        WCHAR text[SCORE_TEXT_CAPACITY];
        FormatScore(c.score, text);
        EXPECT_STREQ(text, c.text) << c.score;
    }
}

// The name identifies the case when it fails, since all of them share one check.
struct NothingCase {
    const char* name;
    std::function<void(GraphicsBank&, KitSurface*)> draw;
};

// Lies at column 2, row 3, with just its place and ground set; each case adds the fields its
// drawer needs.
CellRecord Cell(int ground)
{
    CellRecord cell;
    cell.x = 160;
    cell.y = 240;
    cell.ground = ground;
    return cell;
}

TEST_F(BoardDrawers, ACodeOutsideItsTableDrawsNothing)
{
    // Each case gets one code wrong, or one state in which nothing is due, and keeps the other
    // values drawable where they matter, so a black frame comes from that code and not from an
    // opacity of 0.
    const NothingCase cases[] = {
        {"marble of no colour",
         [](GraphicsBank& b, KitSurface* d) { b.DrawBall(d, 399, SPRITES_SIDE, 0, 9, 9, 255, 100, 0, false); }},
        {"gold marble",
         [](GraphicsBank& b, KitSurface* d) { b.DrawBall(d, C_GOLD, SPRITES_DOWN, 0, 9, 9, 255, 100, 0, false); }},
        {"marble of no set",
         [](GraphicsBank& b, KitSurface* d) { b.DrawBall(d, C_RED, 1999, 0, 9, 9, 255, 100, 0, false); }},
        {"joker stone",
         [](GraphicsBank& b, KitSurface* d) {
             // The track piece is a real one, so only the joker colour can keep the stone from
             // being drawn.
             CellRecord cell = Cell(ST_UP_DOWN);
             cell.stoneColour = C_JOKER;
             b.DrawStone(d, cell);
         }},
        {"no track piece",
         [](GraphicsBank& b, KitSurface* d) {
             CellRecord cell = Cell(111);
             cell.stoneColour = C_RED;
             b.DrawStone(d, cell);
         }},
        {"no block", [](GraphicsBank& b, KitSurface* d) { b.DrawObstacleBlock(d, Cell(899)); }},
        {"joker gate",
         [](GraphicsBank& b, KitSurface* d) {
             CellRecord cell = Cell(ST_UP_DOWN);
             cell.extraKind = E_ALLOW;
             cell.extraColour = C_JOKER;
             b.DrawExtra(d, cell);
         }},
        {"no extra",
         [](GraphicsBank& b, KitSurface* d) {
             CellRecord cell = Cell(ST_UP_DOWN);
             cell.extraKind = 1060;
             b.DrawExtra(d, cell);
         }},
        {"joker blot",
         [](GraphicsBank& b, KitSurface* d) {
             CellRecord cell = Cell(ST_UP_DOWN);
             cell.extraKind = E_PAINT;
             cell.extraColour = C_JOKER;
             cell.painterFrame = 3;
             // A cooldown of 0 would hide the blot whatever its colour, so it must be above 0
             // here.
             cell.painterCooldown = 10;
             b.DrawPaintBlot(d, cell);
         }},
        {"no gem",
         [](GraphicsBank& b, KitSurface* d) {
             // The gem lies on the cell asked for and, at age 300 of 2000, is past its fade-in;
             // only the kind 1208 is out of range.
             b.DrawGems(d, {GemRecord{160, 240, 1208, 0, 300, 2000}}, Cell(0));
         }},
        {"no trapdoor",
         [](GraphicsBank& b, KitSurface* d) {
             CellRecord cell = Cell(ST_UP_DOWN);
             cell.trapdoorKind = 1092;
             b.DrawTrapdoor(d, cell);
         }},
        {"no message", [](GraphicsBank& b, KitSurface* d) { b.DrawWavyMessage(d, 5006, 0, 20.0f, 255); }},
        {"rail explosion over", [](GraphicsBank& b, KitSurface* d) { b.DrawTimeoutExplosion(d, 200, 8); }},
        {"rail explosion idle", [](GraphicsBank& b, KitSurface* d) { b.DrawTimeoutExplosion(d, 200, -1); }},
        {"piece of an open disc",
         [](GraphicsBank& b, KitSurface* d) {
             // The piece has full opacity and a frame, yet an open disc on the cell keeps it from
             // showing.
             CellRecord cell = Cell(D_OFF);
             cell.emergeFrame = 13;
             cell.pieceAlpha = 255;
             b.DrawPiece(d, cell);
         }},
    };
    for (const NothingCase& c : cases)
        EXPECT_TRUE(Black(*Frame([&](KitSurface* dest) { c.draw(*bank, dest); }))) << c.name;
}

TEST_F(BoardDrawers, ADiscOfNoColourDrawsItsBaseAndMarblesAlone)
{
    CellRecord odd = Disc(5, 4, 999);
    PutMarble(odd, 2);
    CellRecord blank = Disc(5, 4, 999);
    const auto base = Frame([&](KitSurface* dest) {
        // Column 5, row 4 of the board in pixels: 400 to 480 across and 320 to 400 down.
        const RECT cell{400, 320, 480, 400};
        dest->Blit(&cell, bank->discBase.get(), nullptr, 0, nullptr);
    });
    EXPECT_TRUE(Same(*Frame([&](KitSurface* dest) { bank->DrawDisc(dest, blank); }), *base));
    EXPECT_FALSE(Same(*Frame([&](KitSurface* dest) { bank->DrawDisc(dest, odd); }), *base));
}

TEST_F(BoardDrawers, TheScoreTablePrintsANegativeScoreAsZero)
{
    const auto table = [&](int score) {
        return Frame([&](KitSurface* dest) { bank->DrawScoreTable(dest, 60, 12, 3, score); });
    };
    EXPECT_TRUE(Same(*table(-50), *table(0)));
    // Shows that the score is visible at this counter; without it the check above would also hold
    // for a table that prints no score.
    EXPECT_FALSE(Same(*table(50), *table(0)));
}

TEST_F(BoardDrawers, TheScoreTableLongShownDrawsAsItsCounterModuloTheBlink)
{
    // 20 x counter repeats every 51 counts in the blink; the fades are full long before.
    const int weeks = 51 * 40000000 + 10;
    const auto table = [&](int counter) {
        return Frame([&](KitSurface* dest) { bank->DrawScoreTable(dest, counter, 30, 5, 777); });
    };
    EXPECT_TRUE(Same(*table(weeks), *table(61)));
    // INT_MAX leaves 25 modulo 51, so it must look like counter 76.
    EXPECT_TRUE(Same(*table(INT_MAX), *table(INT_MAX % 51 + 51)));
    // One count further looks different, so the blink really is moving at this point.
    EXPECT_FALSE(Same(*table(weeks), *table(62)));
}

TEST_F(BoardDrawers, TheLevelChoicePromptPulsesOnFromCallToCall)
{
    // The pulse is kept in the shared bank between calls, so the test sets a known start.
    bank->selectPulseOpacity = 0;
    bank->selectPulseDirection = D_UP;
    std::vector<int> seen;
    for (int call = 0; call < 27; ++call) {
        // The counter stays at 100 in every call, so the change seen comes from the bank's stored
        // pulse. The frame itself is thrown away.
        Frame([&](KitSurface* dest) { bank->DrawScoreTable(dest, 100, 66, 0, 0); });
        seen.push_back(bank->selectPulseOpacity);
    }
    // Each call moves by 20. At the top, 240 + 20 is capped at 255 and the step down is taken in
    // the same call, giving 235. At the bottom, 15 - 20 stops at 0, which is kept for one call.
    const std::vector<int> expected = {20,  40,  60,  80,  100, 120, 140, 160, 180, 200, 220, 240, 235, 215,
                                       195, 175, 155, 135, 115, 95,  75,  55,  35,  15,  0,   20,  40};
    EXPECT_EQ(seen, expected);
}

}  // namespace
