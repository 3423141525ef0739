// The redraw marking, rule by rule: a board state as a tick leaves it, and the counters one flagging
// pass gives every cell. Counters start clean unless the case sets them.

#include "tests/view/MarkingBoard.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

using Game = LevelController;

// One row of the rule table: the two options, a function that builds the board, and the expected
// counters as one string per board row with one character per column, a dot standing for 0.
// Character 3 of string 2 is thus cell (3, 2), in the same column-then-row order as DiscAt and
// board[column][row].
struct FlagCase {
    const char* name;
    bool shadows;
    bool effects;
    // A plain function pointer, so the lambdas in the table cannot capture anything: whatever a
    // case needs has to go onto the board through the Game reference.
    void (*setUp)(Game&);
    const char* counters[BOARD_ROWS];
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in failure messages
// instead of the raw bytes of the struct. It must stay in the namespace of the struct it prints.
void PrintTo(const FlagCase& c, std::ostream* out) { *out << c.name; }

// GoogleTest builds a new fixture object for each table row, so the board and counters one case
// leaves behind do not reach the next.
class FlagDirtyCells : public MarkingBoard, public ::testing::WithParamInterface<FlagCase> {};

// Runs a single flagging pass with no lowering before it, so the digits are the raw values the
// rules assign. The whole board is compared, which makes an extra marked cell fail a case just as
// a forgotten one does.
TEST_P(FlagDirtyCells, FlagsExactlyTheCellsWhosePictureChanges)
{
    const FlagCase& c = GetParam();
    SetOptions(c.shadows, c.effects);
    // Runs after the options are set, so a case can still override any game state, as the ones
    // that change state or a hint flag do.
    c.setUp(*game);
    marking->FlagDirtyCells();
    EXPECT_EQ(CounterPicture(*game), Picture(c.counters));
}

// A direction changer at (2, 3) with its tap hint armed.
void ArrowWithHint(Game& g, int place)
{
    // The arrow has to be on the board before BuildHintMarkers runs, because the expected marks
    // follow the arrow's place: with P_RIGHT they move into column 3, with P_LEFT into column 1.
    ExtraAt(g, 2, 3, E_DIRECTION, place);
    g.arrowHintsDismissed = false;
    g.BuildHintMarkers();
}

// A case sets only the fields its rule looks at and relies on the helpers for the rest. Pixel
// positions below turn into cells by dividing by 80: x = 300 lies in column 3 and y = 187 in row
// 2.
const FlagCase FLAG_CASES[] = {
    // Trembling slot marbles: the disc, and the cell the slot faces whatever the options and the
    // ground, an emptied slot's leftover tremble included; both with 2, as a tremble can end
    // inside a tick.
    {"TremblingSlotMarksItsDiscAndTheTrackItFaces", false, false,
     [](Game& g) {
         CellRecord& disc = DiscAt(g, 3, 2);
         disc.slotColour[SLOT_LEFT] = C_RED;
         // A negative offset counts as trembling too, so the rule must test for a value other than
         // 0, not for a positive one. The left slot of (3, 2) faces (2, 2), and both cells get 2.
         disc.slotShakeX[SLOT_LEFT] = -3;
         TrackAt(g, 2, 2);
     },
     {"........", "........", "..22....", "........", "........", "........"}},
    {"TremblingSlotFacingDownMarksTheCellBelowWithShadowsOn", true, false,
     [](Game& g) {
         CellRecord& disc = DiscAt(g, 3, 2);
         disc.slotColour[SLOT_DOWN] = C_RED;
         // Only the vertical offset is set here, and only the horizontal one in the case before:
         // either axis alone is enough to mark.
         disc.slotShakeY[SLOT_DOWN] = 2;
         TrackAt(g, 3, 3, ST_UP_DOWN);
     },
     {"........", "........", "...2....", "...2....", "........", "........"}},
    {"TremblingSlotFacingRightMarksItsTrackWithBothOptionsOff", false, false,
     [](Game& g) {
         CellRecord& disc = DiscAt(g, 3, 2);
         disc.slotColour[SLOT_RIGHT] = C_RED;
         // The offset is vertical although the slot faces right. The marked neighbour, (4, 2),
         // comes from the side the slot is on, not from the direction of the tremble.
         disc.slotShakeY[SLOT_RIGHT] = -1;
         TrackAt(g, 4, 2);
     },
     {"........", "........", "...22...", "........", "........", "........"}},
    {"TrembleLeftInAnEmptiedSlotStillMarksTheCellItFaces", false, false,
     [](Game& g) {
         CellRecord& disc = DiscAt(g, 3, 2);
         disc.slotShakeX[SLOT_UP] = 4;
         TrackAt(g, 3, 1, ST_UP_DOWN);
     },
     {"........", "...2....", "...2....", "........", "........", "........"}},
    {"TremblingSlotOnTheTopRowFacesNothing", false, false,
     [](Game& g) {
         // The slot faces row -1, which is off the board, so the disc is marked and no neighbour
         // is looked up.
         CellRecord& disc = DiscAt(g, 0, 0);
         disc.slotColour[SLOT_UP] = C_RED;
         disc.slotShakeX[SLOT_UP] = 1;
     },
     {"2.......", "........", "........", "........", "........", "........"}},

    // Gems: a gem's cell ends at 2, over the 1 that every gem's cell gets first, except on a disc whose
    // completion is under way.
    {"GemCellEndsTheMarkingAtTwo", false, false, [](Game& g) { g.gems = {GemIn(2, 3)}; },
     {"........", "........", "........", "..2.....", "........", "........"}},
    {"GemOnACompletingDiscEndsAtOne", false, false,
     [](Game& g) {
         // A completing disc gets 1 by itself, and the gem lying on it does not raise that to 2.
         // With no completion running, the same gem at the same cell ends at 2, as the case above
         // has it.
         DiscAt(g, 2, 3).completionCountdown = 10;
         g.gems = {GemIn(2, 3)};
     },
     {"........", "........", "........", "..1.....", "........", "........"}},

    // The message over rows 1 to 3, columns 0 to 6, during play only.
    {"MessageMarksRowsOneToThreeBesideTheLastColumn", false, false, [](Game& g) { g.messageId = MSG_LEVEL_UP; },
     {"........", "1111111.", "1111111.", "1111111.", "........", "........"}},
    {"MessageOutsidePlayMarksNothing", false, false,
     [](Game& g) {
         // The message id is the same as in the case above; the state alone decides that nothing
         // is marked.
         g.state = STATE_SCORE_TABLE;
         g.messageId = MSG_LEVEL_UP;
     },
     {"........", "........", "........", "........", "........", "........"}},

    // Direction-changer hints: the hint's cell and the one below, and every cell under the
    // hint's corners when the arrow sits at an edge.
    {"ArrowHintMarksItsCellAndTheOneBelow", false, false, [](Game& g) { ArrowWithHint(g, 0); },
     {"........", "........", "..1.....", "..1.....", "........", "........"}},
    {"DismissedArrowHintsStillMarkTheirCells", false, false,
     [](Game& g) {
         ArrowWithHint(g, 0);
         // Set after the markers are built, so the marker list is still filled. The marking goes
         // by that list and not by this flag, which gives the same picture as the hint that was
         // not dismissed.
         g.arrowHintsDismissed = true;
     },
     {"........", "........", "..1.....", "..1.....", "........", "........"}},
    {"HintsOfALevelWithoutArrowsMarkNothing", false, false,
     [](Game& g) {
         // A marker that would mark cells if it were looked at: 168 / 80 and 183 / 80 are both 2,
         // 236 / 80 is 2 and 263 / 80 is 3, so it lies over (2, 2) and (2, 3). Only hasArrowHints
         // being false keeps those cells clean.
         g.arrowHints = {{168, 236, 183, 263}};
         g.hasArrowHints = false;
     },
     {"........", "........", "........", "........", "........", "........"}},
    {"HintOfAnArrowAtTheRightEdgeMarksTheCellsUnderItsCorners", false, false,
     [](Game& g) { ArrowWithHint(g, P_RIGHT); },
     {"........", "........", "..11....", "..11....", "........", "........"}},
    {"HintOfAnArrowAtTheLeftEdgeMarksTheCellsUnderItsCorners", false, false,
     [](Game& g) { ArrowWithHint(g, P_LEFT); },
     {"........", "........", ".11.....", ".11.....", "........", "........"}},
    {"HintOfAnArrowAtTheBottomEdgeMarksTheRowBelow", false, false, [](Game& g) { ArrowWithHint(g, P_DOWN); },
     {"........", "........", "........", "..1.....", "..1.....", "........"}},

    // Disc hints: the disc's cell.
    {"DiscHintMarksItsDisc", false, false,
     [](Game& g) {
         // The disc goes down first, since the markers are then built from the board as it stands.
         DiscAt(g, 4, 1);
         g.discHintsDismissed = false;
         g.BuildHintMarkers();
     },
     {"........", "....1...", "........", "........", "........", "........"}},

    // Effects, with the special-effects option: bomb, gravitron and teleport with 2, painters
    // with 1 on every tick.
    {"RunningEffectsMarkTheirCellsWithTwo", false, true,
     [](Game& g) {
         ExtraAt(g, 1, 2, E_BOMB).bombFrame = 5;
         // Frame 0 already counts as running. A check for a positive frame would leave the first
         // picture of the effect unmarked.
         ExtraAt(g, 3, 2, E_GRAVITRON).gravitronFrame = 0;
         ExtraAt(g, 5, 2, E_TELEPORT).teleportFrame = 16;
     },
     {"........", "........", ".2.2.2..", "........", "........", "........"}},
    {"IdleEffectsMarkNothing", false, true,
     [](Game& g) {
         // The frames stay as the helper leaves them, so the kind of extra alone must not be
         // enough to mark a cell.
         ExtraAt(g, 1, 2, E_BOMB);
         ExtraAt(g, 3, 2, E_GRAVITRON);
         ExtraAt(g, 5, 2, E_TELEPORT);
         ExtraAt(g, 1, 4, E_SPRING).bombFrame = 3;  // a frame on a cell of another extra
     },
     {"........", "........", "........", "........", "........", "........"}},
    {"PainterCellIsMarkedOnEveryTick", false, true,
     [](Game& g) {
         // One painter at rest, one in the middle of its frames and one cooling down all get the
         // same 1, so neither painterFrame nor painterCooldown may decide the mark.
         ExtraAt(g, 1, 4, E_PAINT);
         ExtraAt(g, 3, 4, E_PAINT).painterFrame = 7;
         CellRecord& cooling = ExtraAt(g, 5, 4, E_PAINT);
         cooling.painterCooldown = 12;
     },
     {"........", "........", "........", "........", ".1.1.1..", "........"}},
    {"EffectsMarkNothingWithoutTheSpecialEffectsOption", false, false,
     [](Game& g) {
         // Four effects are under way at once, a bomb, a painter, a gem flash and a rail
         // explosion, and the option being off must silence each of them.
         ExtraAt(g, 1, 2, E_BOMB).bombFrame = 5;
         ExtraAt(g, 3, 2, E_PAINT).painterCooldown = 12;
         g.board[5][2].gemHitFrame = 3;
         g.railExplosion = {450, 3};
     },
     {"........", "........", "........", "........", "........", "........"}},

    // The gem-hit flash: its cell with 2, and the neighbour on the side of an edge gem place.
    {"GemFlashMarksItsCellWithTwo", false, true, [](Game& g) { TrackAt(g, 3, 3).gemHitFrame = 6; },
     {"........", "........", "........", "...2....", "........", "........"}},
    {"GemFlashAtAnEdgePlaceMarksTheNeighbourOnThatSide", false, true,
     [](Game& g) {
         // The three flashes sit on frames 1, 15 and 0, so both ends of the range are covered.
         // P_LEFT carries the mark from (3, 3) to (2, 3) and P_UP from (6, 2) to (6, 1), and the
         // neighbour gets 2 just like the flashing cell.
         CellRecord& left = TrackAt(g, 3, 3);
         left.gemHitFrame = 1;
         left.gemPlace = P_LEFT;
         CellRecord& up = TrackAt(g, 6, 2);
         up.gemHitFrame = 15;
         up.gemPlace = P_UP;
         CellRecord& bottom = TrackAt(g, 1, 5);
         bottom.gemHitFrame = 0;
         // The neighbour below row 5 would be row 6, which does not exist, so this flash marks its
         // own cell only.
         bottom.gemPlace = P_DOWN;
     },
     {"........", "......2.", "......2.", "..22....", "........", ".2......"}},

    // The rail explosion: the row-0 cells under its 64-pixel picture at x - 19.
    {"RailExplosionMarksTheTopRowCellsItCovers", false, true, [](Game& g) { g.railExplosion = {450, 3}; },
     {".....22.", "........", "........", "........", "........", "........"}},
    {"RailExplosionAtTheLeftEndIsCutAtTheEdge", false, true, [](Game& g) { g.railExplosion = {10, 1}; },
     {"2.......", "........", "........", "........", "........", "........"}},
    {"IdleRailExplosionMarksNothing", false, true, [](Game& g) { g.railExplosion = {450, -1}; },
     {"........", "........", "........", "........", "........", "........"}},

    // The completion sequence of a disc: emerging piece 1 to 11, egg 0 to 15, and the piece 1 to
    // 254 and the gold glow 0 to 19 with 2, as fades that end.
    {"CompletionSequenceMarksItsDiscWhileItRuns", false, false,
     [](Game& g) {
         // Row 2 holds values inside the marked ranges and row 4 the first values past them: frame
         // 12 after 11, frame 16 after 15 and alpha 255 after 254. Widening a range by one step
         // would show up in row 4.
         DiscAt(g, 1, 2).emergeFrame = 5;
         DiscAt(g, 3, 2).eggFrame = 0;
         DiscAt(g, 5, 2).pieceAlpha = 100;
         DiscAt(g, 1, 4).emergeFrame = 12;
         DiscAt(g, 3, 4).eggFrame = 16;
         DiscAt(g, 5, 4).pieceAlpha = 255;
         // A running frame on a track, not a disc. It stays clean because the completion rules
         // apply to discs only.
         TrackAt(g, 7, 4).emergeFrame = 5;
     },
     {"........", "........", ".1.1.2..", "........", "........", "........"}},
    {"GoldGlowMarksItsDiscForTwentyTicks", false, false,
     [](Game& g) {
         DiscAt(g, 2, 2).glowTicks = 0;
         DiscAt(g, 4, 2).glowTicks = 19;
         // The glow runs for ticks 0 to 19, so 20 is the first value that no longer marks.
         DiscAt(g, 6, 2).glowTicks = 20;
     },
     {"........", "........", "..2.2...", "........", "........", "........"}},

    // Turning discs: the disc, the cell to its right and the cell below, with 2.
    {"TurningDiscMarksItselfTheRightCellAndTheCellBelow", false, false,
     [](Game& g) { DiscAt(g, 3, 2).discAngle = 342; },
     {"........", "........", "...22...", "...2....", "........", "........"}},
    {"TurningDiscsAtTheRightAndBottomEdgesMarkNothingOffTheBoard", false, false,
     [](Game& g) {
         // An angle that is not a multiple of 90 means the disc is turning: 306 % 90 is 36. At
         // column 7 the cell to the right is off the board, leaving the disc and (7, 2).
         DiscAt(g, 7, 1).discAngle = 306;
         // At row 5 it is the cell below that is off the board, leaving the disc and (3, 5).
         DiscAt(g, 2, 5).discAngle = 36;
     },
     {"........", ".......2", ".......2", "........", "........", "..22...."}},

    // Falling marbles: the cell of the rounded corner, and every cell under the 27-pixel box.
    {"FallingMarbleMarksItsCellWithTwo", false, false,
     [](Game& g) { g.fallingBalls = {FallingAt(267.6f, 187.0f), FallingAt(100.0f, 100.0f, 0)}; },
     {"........", "........", "...2....", "........", "........", "........"}},
    {"FallingMarbleDriftingOutOfAnEdgeTrapdoorMarksBothCells", false, false,
     [](Game& g) { g.fallingBalls = {FallingAt(300.0f, 187.0f), FallingAt(507.0f, 158.25f)}; },
     {"........", "......2.", "...22.2.", "........", "........", "........"}},

    // Trapdoors between closed and open.
    {"MovingTrapdoorMarksItsCellWithTwo", false, false,
     [](Game& g) {
         TrackAt(g, 1, 3).trapdoorOpening = 5;
         // 12 is a resting position and gets no mark, while 11, one step short of it, still does.
         TrackAt(g, 3, 3).trapdoorOpening = 12;
         TrackAt(g, 5, 3).trapdoorOpening = 11;
     },
     {"........", "........", "........", ".2...2..", "........", "........"}},

    // Moving marbles: the four corners of picture and shadow, truncated as drawn.
    {"MarbleWithShadowMarksTheCellsOfItsFourCorners", true, false,
     [](Game& g) { g.balls = {Marble(50.0f, 130.0f, D_RIGHT)}; },
     {"........", "22......", "22......", "........", "........", "........"}},
    {"MarbleWithoutShadowReachesTwentySevenPixels", false, false,
     [](Game& g) { g.balls = {Marble(50.0f, 130.0f, D_RIGHT)}; },
     {"........", "2.......", "........", "........", "........", "........"}},
    {"MarbleAtTheRightEdgeSkipsThePointsOffTheBoard", true, false,
     [](Game& g) { g.balls = {Marble(620.0f, 100.0f, D_RIGHT)}; },
     {"........", ".......2", "........", "........", "........", "........"}},
    {"MarbleLeftOfTheBoardCountsInColumnZero", true, false,
     [](Game& g) { g.balls = {Marble(-40.0f, 100.0f, D_RIGHT), Marble(-100.0f, 340.0f, D_RIGHT)}; },
     {"........", "2.......", "........", "........", "2.......", "........"}},
    {"MarbleIsMarkedWhereItIsDrawnNotWhereItRounds", false, false,
     [](Game& g) { g.balls = {Marble(79.6f, 100.0f, D_LEFT)}; },
     {"........", "22......", "........", "........", "........", "........"}},

    // Turning direction changers.
    {"TurningArrowMarksItsCellWithTwo", false, false,
     [](Game& g) {
         ExtraAt(g, 1, 3, E_DIRECTION).arrowAngle = 45;
         // 90 is a multiple of 90 and so a resting arrow. The spring after it holds a turning
         // angle but is no direction changer, so its angle is not looked at.
         ExtraAt(g, 3, 3, E_DIRECTION).arrowAngle = 90;
         ExtraAt(g, 5, 3, E_SPRING).arrowAngle = 45;
     },
     {"........", "........", "........", ".2......", "........", "........"}},

    // A disc completing.
    {"CompletingDiscMarksItsCell", false, false, [](Game& g) { DiscAt(g, 4, 4).completionCountdown = 10; },
     {"........", "........", "........", "........", "....1...", "........"}},

    // Shadows of a repainted disc's right- and down-facing marbles over empty neighbours.
    {"RepaintedDiscMarksTheEmptyCellsItsShadowsReach", true, false,
     [](Game& g) {
         CellRecord& disc = DiscAt(g, 3, 2);
         disc.slotColour[SLOT_DOWN] = C_RED;
         disc.slotColour[SLOT_RIGHT] = C_RED;
         // Set by hand because this rule starts from a disc that is already due for repainting.
         // Its neighbours at (4, 2) and (3, 3) are left empty on purpose, unlike in the spread
         // cases, which put tracks there.
         disc.redrawCount = 1;
     },
     {"........", "........", "...11...", "...1....", "........", "........"}},

    // A repainted extra at the right or lower edge over an empty neighbour.
    {"RepaintedExtraAtTheBottomEdgeMarksTheEmptyCellBelow", false, false,
     [](Game& g) { ExtraAt(g, 2, 2, E_SPRING, P_DOWN).redrawCount = 1; },
     {"........", "........", "..1.....", "..1.....", "........", "........"}},

    // Obstacle blocks: a block is repainted whole when any cell it covers is, and its cells keep
    // a 2 they hold; the spread runs on from a block it reaches.
    {"BlockIsRepaintedWhenACellItCoversIs", false, false,
     [](Game& g) {
         // Only the anchor cell, the upper left one, holds the block's code. The block covers
         // columns 1 to 2 and rows 1 to 2, and the one dirty cell is the corner farthest from the
         // anchor, so the rule has to look through the whole area.
         g.board[1][1].ground = 851;  // 2 x 2
         g.board[2][2].redrawCount = 1;
     },
     {"........", ".11.....", ".11.....", "........", "........", "........"}},
    {"BlockAnchorKeepsTheTwoOfAPassingMarble", false, false,
     [](Game& g) {
         g.board[1][1].ground = 851;
         g.board[2][2].redrawCount = 1;
         // Without a shadow the marble's picture spans 27 pixels from 90, which stays inside cell
         // (1, 1) and gives it 2. Repainting the block must raise clean cells to 1 without pulling
         // this 2 down, or the marble's last picture would not be painted over a tick later.
         g.balls = {Marble(90.0f, 90.0f, D_RIGHT)};
     },
     {"........", ".21.....", ".11.....", "........", "........", "........"}},
    {"BlockReachingOffTheBoardLooksOnlyAtItsCellsOnTheBoard", false, false,
     [](Game& g) {
         // From (6, 4) the block would run to column 9 and row 7. Only columns 6 to 7 and rows 4
         // to 5 exist, so the scan and the marking both have to be cut at the edges.
         g.board[6][4].ground = 901;  // 4 x 4
         g.board[7][5].redrawCount = 1;
     },
     {"........", "........", "........", "........", "......11", "......11"}},
    {"BlockIsRepaintedWhenTheSpreadReachesACellItCovers", true, false,
     [](Game& g) {
         g.board[4][1].ground = 841;  // 1 x 2
         // No cell is dirty at the start. The disc's right-facing marble marks (3, 2) and (4, 2),
         // and (4, 2) is the lower cell of the block, so its anchor (4, 1) must follow. Blocks
         // therefore have to be looked at again after the spread.
         DiscAt(g, 3, 2).slotColour[SLOT_RIGHT] = C_RED;
     },
     {"........", "....1...", "...11...", "........", "........", "........"}},
    {"BlockRepaintedAfterTheSpreadRepaintsTheEdgeExtraItPaintsOver", true, false,
     [](Game& g) {
         // The chain takes three steps: the disc at (4, 5) reaches (5, 5), the block covering that
         // cell brings in its anchor (5, 4), and the teleport at (6, 4), whose picture reaches
         // left into (5, 4), has to be repainted on top. Stopping after the block would leave the
         // teleport painted over.
         g.board[5][4].ground = 841;
         ExtraAt(g, 6, 4, E_TELEPORT, P_LEFT);
         DiscAt(g, 4, 5).slotColour[SLOT_RIGHT] = C_RED;
     },
     {"........", "........", "........", "........", ".....11.", "....11.."}},

    // The spread: slot-marble shadows while either option is on, edge extras always.
    {"DiscWithAMarbleFacingRightIsPaintedWithItsNeighbour", true, false,
     [](Game& g) {
         // No counter is set here. A marble facing right over a track is enough to mark both
         // cells, so the disc starts the spread by itself.
         DiscAt(g, 3, 2).slotColour[SLOT_RIGHT] = C_RED;
         TrackAt(g, 4, 2);
     },
     {"........", "........", "...11...", "........", "........", "........"}},
    {"DiscWithAMarbleFacingDownIsPaintedWithTheCellBelowOnSpecialEffects", false, true,
     [](Game& g) {
         DiscAt(g, 3, 2).slotColour[SLOT_DOWN] = C_RED;
         TrackAt(g, 3, 3, ST_UP_DOWN);
     },
     {"........", "........", "...1....", "...1....", "........", "........"}},
    {"SlotMarblesDoNotSpreadWithBothOptionsOff", false, false,
     [](Game& g) {
         CellRecord& disc = DiscAt(g, 3, 2);
         disc.slotColour[SLOT_RIGHT] = C_RED;
         disc.slotColour[SLOT_DOWN] = C_RED;
         // The disc is dirty and has marbles facing both tracks, yet with neither option on it
         // does not carry the mark over to them.
         disc.redrawCount = 1;
         TrackAt(g, 4, 2);
         TrackAt(g, 3, 3, ST_UP_DOWN);
     },
     {"........", "........", "...1....", "........", "........", "........"}},
    {"SpreadRunsOnAlongARowOfDiscs", true, false,
     [](Game& g) {
         // Each disc passes the mark to the cell on its right: 1 to 2, 2 to 3, and 3 to the track
         // at column 4, which has nothing to pass on.
         for (int column = 1; column <= 3; ++column) DiscAt(g, column, 2).slotColour[SLOT_RIGHT] = C_RED;
         TrackAt(g, 4, 2);
     },
     {"........", "........", ".1111...", "........", "........", "........"}},
    {"DirtyCellWithAnExtraAtTheLeftEdgeMarksTheCellToItsLeft", false, true,
     [](Game& g) {
         // Here the extra is the dirty cell and the mark goes out to the neighbour its picture
         // reaches. The next two cases go the other way, from a dirty neighbour back to the extra.
         ExtraAt(g, 3, 2, E_SPRING, P_LEFT).redrawCount = 1;
         TrackAt(g, 2, 2);
     },
     {"........", "........", "..11....", "........", "........", "........"}},
    {"ExtraAtTheLeftEdgeIsRepaintedWithTheCellItReaches", true, false,
     [](Game& g) {
         ExtraAt(g, 3, 2, E_SPRING, P_LEFT);
         TrackAt(g, 2, 2).redrawCount = 1;
     },
     {"........", "........", "..11....", "........", "........", "........"}},
    {"ExtraAtTheTopEdgeIsRepaintedWithTheCellItReaches", false, true,
     [](Game& g) {
         ExtraAt(g, 3, 3, E_SPRING, P_UP);
         TrackAt(g, 3, 2, ST_UP_DOWN).redrawCount = 1;
     },
     {"........", "........", "...1....", "...1....", "........", "........"}},
    {"EdgeExtrasReachTheirNeighboursWithBothOptionsOff", false, false,
     [](Game& g) {
         // Four separate pairs, far enough apart not to touch, cover the four edge places. In
         // three the neighbour is dirty and brings in the extra; in the pair at (1, 4) and (1, 3)
         // the extra is dirty and brings in the neighbour.
         ExtraAt(g, 1, 1, E_SPRING, P_RIGHT);
         TrackAt(g, 2, 1).redrawCount = 1;
         ExtraAt(g, 5, 1, E_SPRING, P_LEFT);
         TrackAt(g, 4, 1).redrawCount = 1;
         ExtraAt(g, 1, 4, E_SPRING, P_UP).redrawCount = 1;
         TrackAt(g, 1, 3, ST_UP_DOWN);
         ExtraAt(g, 5, 4, E_SPRING, P_DOWN);
         TrackAt(g, 5, 5, ST_UP_DOWN).redrawCount = 1;
     },
     {"........", ".11.11..", "........", ".1......", ".1...1..", ".....1.."}},
};

// The case name becomes part of the test name, so GoogleTest needs it to be unique within the
// table and made of letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(Rules, FlagDirtyCells, ::testing::ValuesIn(FLAG_CASES),
                         [](const ::testing::TestParamInfo<FlagCase>& info) { return std::string(info.param.name); });

// Things that end: one tick shows them, the next has them gone; after that tick's lowering and
// marking their cells are still repainted, which paints their last picture over.
struct EndCase {
    const char* name;
    bool shadows;
    bool effects;
    // Puts the thing on the board as the last tick that shows it leaves it.
    void (*shown)(Game&);
    // Runs on the same board after the first marking and changes only what ends or moves the
    // thing. Counters from the first marking must be left alone, since they are what the case is
    // about.
    void (*gone)(Game&);
    const char* counters[BOARD_ROWS];
};

// Needed for this struct as well, because GoogleTest picks the printer by parameter type.
void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

// A red disc whose completion sequence has run: emerged piece, full egg, the piece shown whole.
CellRecord& CompletedDisc(Game& g, int column, int row, int ground, int colour)
{
    CellRecord& disc = DiscAt(g, column, row);
    disc.ground = ground;
    disc.discColour = colour;
    // The three values lie just outside the ranges that mark a disc: frame 13 is past 11, frame 16
    // past 15 and alpha 255 past 254. The disc is thus quiet until the caller sets one field back
    // through the returned reference, such as an alpha of 251.
    disc.emergeFrame = 13;
    disc.eggFrame = 16;
    disc.pieceAlpha = 255;
    return disc;
}

class PaintedOverOnceMore : public MarkingBoard, public ::testing::WithParamInterface<EndCase> {};

// Two whole ticks of marking: the first gives the thing's cells 2, and the second lowers that to 1
// with nothing there to mark them again. A thing marked with 1 would be down to 0 by then, and its
// last picture would stay on the screen.
TEST_P(PaintedOverOnceMore, TheTickAfterAThingEndsRepaintsWhereItWas)
{
    const EndCase& c = GetParam();
    SetOptions(c.shadows, c.effects);
    c.shown(*game);
    marking->MarkAfterTick();
    c.gone(*game);
    // Lowers first and flags afterwards. In the other order the marks of the present tick would
    // lose one at once, and a marble that has moved on could not show 2 in its new cell.
    marking->MarkAfterTick();
    EXPECT_EQ(CounterPicture(*game), Picture(c.counters));
}

// A digit of 1 is mostly a 2 from the first tick, lowered once. MarbleLeavingACell shows both
// values: at x = 150 the 27-pixel picture touches columns 1 and 2, at 160 only column 2, so column
// 1 falls to 1 while column 2 is set to 2 again.
const EndCase END_CASES[] = {
    {"BombExplosion",
     false,
     true,
     [](Game& g) { ExtraAt(g, 2, 2, E_BOMB).bombFrame = 17; },
     [](Game& g) { g.board[2][2].bombFrame = -1; },
     {"........", "........", "..1.....", "........", "........", "........"}},
    {"TeleportFlashAtTheLeftEdge",
     false,
     true,
     [](Game& g) {
         // The flash ends but the teleport stays at the left edge. Its own cell keeps 1 from the
         // flash, and being dirty it passes a 1 to (1, 2) again through the spread for edge
         // extras.
         ExtraAt(g, 2, 2, E_TELEPORT, P_LEFT).teleportFrame = 16;
         TrackAt(g, 1, 2);
     },
     [](Game& g) { g.board[2][2].teleportFrame = -1; },
     {"........", "........", ".11.....", "........", "........", "........"}},
    {"GemFlashAtTheRightEdge",
     false,
     true,
     [](Game& g) {
         CellRecord& cell = TrackAt(g, 2, 2);
         cell.gemHitFrame = 15;
         // The flash marks the neighbour at (3, 2) with 2 directly, so both cells come down to 1
         // together although no extra is there to spread the mark.
         cell.gemPlace = P_RIGHT;
     },
     [](Game& g) { g.board[2][2].gemHitFrame = -1; },
     {"........", "........", "..11....", "........", "........", "........"}},
    {"RailExplosion",
     false,
     true,
     [](Game& g) {
         // The picture starts at 450 - 19 = 431 and ends at 494, which puts it over columns 5 and
         // 6 of row 0.
         g.railExplosion = {450, 7};
     },
     [](Game& g) { g.railExplosion.frame = -1; },
     {".....11.", "........", "........", "........", "........", "........"}},
    {"FallingMarble",
     false,
     false,
     [](Game& g) { g.fallingBalls = {FallingAt(300.0f, 187.0f, 2)}; },
     [](Game& g) { g.fallingBalls.clear(); },
     {"........", "........", "...11...", "........", "........", "........"}},
    {"TrembleClearedByACapture",
     false,
     false,
     [](Game& g) {
         CellRecord& disc = DiscAt(g, 3, 2);
         disc.slotColour[SLOT_LEFT] = C_RED;
         // The marble keeps its colour when the offset goes back to 0, so the 1 left on both cells
         // can only come from the tremble.
         disc.slotShakeX[SLOT_LEFT] = 2;
         TrackAt(g, 2, 2);
     },
     [](Game& g) { g.board[3][2].slotShakeX[SLOT_LEFT] = 0; },
     {"........", "........", "..11....", "........", "........", "........"}},
    {"DiscComingToRest",
     false,
     false,
     [](Game& g) { DiscAt(g, 3, 2).discAngle = 288; },
     [](Game& g) { g.board[3][2].discAngle = 270; },
     {"........", "........", "...11...", "...1....", "........", "........"}},
    {"MarbleMovingOn",
     true,
     false,
     [](Game& g) { g.balls = {Marble(50.0f, 130.0f, D_RIGHT)}; },
     [](Game& g) { g.balls[0].x = 53.39f; },
     {"........", "22......", "22......", "........", "........", "........"}},
    {"MarbleLeavingACell",
     false,
     false,
     [](Game& g) { g.balls = {Marble(150.0f, 100.0f, D_RIGHT)}; },
     [](Game& g) { g.balls[0].x = 160.0f; },
     {"........", ".12.....", "........", "........", "........", "........"}},
    {"PieceFadingInToFullOpacity",
     false,
     false,
     [](Game& g) { CompletedDisc(g, 3, 2, D_ON, C_RED).pieceAlpha = 251; },
     [](Game& g) { g.board[3][2].pieceAlpha = 255; },
     {"........", "........", "...1....", "........", "........", "........"}},
    {"GoldGlowOfASecondCompletion",
     false,
     false,
     [](Game& g) { CompletedDisc(g, 3, 2, D_OK, C_GOLD).glowTicks = 19; },
     [](Game& g) { g.board[3][2].glowTicks = 20; },
     {"........", "........", "...1....", "........", "........", "........"}},
};

INSTANTIATE_TEST_SUITE_P(Ends, PaintedOverOnceMore, ::testing::ValuesIn(END_CASES),
                         [](const ::testing::TestParamInfo<EndCase>& info) { return std::string(info.param.name); });

// ---- The lowering and the spread called on their own ----

TEST_F(MarkingBoard, LoweringTakesOneFromEveryPositiveCounterAndLeavesCleanCellsClean)
{
    // The 2, 1 and 5 become 1, 0 and 4. The 5 is higher than any mark in the tables and shows that
    // lowering takes off exactly one, and the untouched cells show that 0 does not go below zero.
    game->board[0][0].redrawCount = 2;
    game->board[3][2].redrawCount = 1;
    game->board[7][5].redrawCount = 5;
    marking->LowerCounters();
    EXPECT_EQ(CounterPicture(*game), Picture({"1.......", "........", "........", "........", "........", ".......4"}));
}

TEST_F(MarkingBoard, SpreadFromACellOffTheBoardDoesNothing)
{
    SetOptions(true, true);
    // A disc in the last corner with a marble facing off the board. If an off-board position were
    // clamped to the nearest cell, this disc would be reached and the picture would no longer be
    // empty.
    DiscAt(*game, 7, 5).slotColour[SLOT_RIGHT] = C_RED;
    for (int column : {-1, 8, 1000})
        for (int row : {-1, 6, -1000})
            marking->SpreadDirtyCell(column, row);
    // In the loops both coordinates are off the board, so checking just one of them would be
    // enough. These two calls have one valid coordinate each, and so need both checks.
    marking->SpreadDirtyCell(0, 6);
    marking->SpreadDirtyCell(8, 0);
    EXPECT_EQ(CounterPicture(*game), Picture({"........", "........", "........", "........", "........", "........"}));
}

// Neighbouring discs reach into each other's cells, so a spread that went back into cells already
// marked would never end. No counter may exceed 1 either, however many neighbours reach the cell.
TEST_F(MarkingBoard, SpreadOverAWholeBoardOfReachingCellsEndsWithEveryCellMarkedOnce)
{
    SetOptions(true, true);
    for (int row = 0; row < BOARD_ROWS; ++row) {
        for (int column = 0; column < BOARD_COLUMNS; ++column) {
            CellRecord& disc = DiscAt(*game, column, row);
            for (int slot = 0; slot < 4; ++slot)
                disc.slotColour[slot] = C_RED;
        }
    }
    // The start lies in the middle of the board, so the picture fills up only if the spread also
    // runs left and up, from a cell to the discs whose marbles reach into it.
    game->board[4][3].redrawCount = 1;
    marking->SpreadDirtyCell(4, 3);
    EXPECT_EQ(CounterPicture(*game), Picture({"11111111", "11111111", "11111111", "11111111", "11111111", "11111111"}));
}

TEST_F(MarkingBoard, ExtrasReachingEachOtherAcrossTheWholeBoardAreEachMarkedOnce)
{
    for (int row = 0; row < BOARD_ROWS; ++row)
        for (int column = 0; column < BOARD_COLUMNS; ++column)
            ExtraAt(*game, column, row, E_SPRING, column % 2 == 0 ? P_RIGHT : P_LEFT);
    // The spread must leave this 2 as it is and give the other cells 1, not a copy of the 2.
    game->board[0][0].redrawCount = 2;
    marking->FlagDirtyCells();
    EXPECT_EQ(CounterPicture(*game), Picture({"21111111", "11111111", "11111111", "11111111", "11111111", "11111111"}));
}

TEST_F(MarkingBoard, MarblesFarOffTheBoardOrNotANumberMarkNothing)
{
    // Both options are on so that the shadow corners and the rail explosion are worked out at all.
    // With effects off the explosion below would pass without being tested.
    SetOptions(true, true);
    // 3.0e9 is beyond the largest 32-bit int, 2147483647, and converting such a float or a NaN to
    // int is undefined in C++, so the range check has to come before the conversion. It must also
    // accept what lies inside rather than reject what lies outside, because every ordered
    // comparison with NaN is false.
    game->balls = {Marble(3.0e9f, 100.0f, D_RIGHT), Marble(100.0f, -3.0e9f, D_UP),
                   Marble(std::numeric_limits<float>::quiet_NaN(), 100.0f, D_LEFT)};
    game->fallingBalls = {FallingAt(-5.0e9f, 10.0f), FallingAt(10.0f, std::numeric_limits<float>::infinity())};
    // Subtracting the picture's offset of 19 from the smallest int would overflow, so the position
    // has to be checked before that sum.
    game->railExplosion = {std::numeric_limits<int>::min(), 2};
    game->arrowHints = {{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(), 0, 0}};
    // Without this flag the marker at the largest int would be skipped, as in the case of a level
    // without arrows.
    game->hasArrowHints = true;
    game->gems = {{-1000, 100000, G_TYPE1, 0, 100, 2000}};
    marking->FlagDirtyCells();
    EXPECT_EQ(CounterPicture(*game), Picture({"........", "........", "........", "........", "........", "........"}));
}

TEST_F(MarkingBoard, DiscTurnedBelowZeroStillFacesOneOfItsSlots)
{
    CellRecord& disc = DiscAt(*game, 3, 2);
    disc.discAngle = -90;  // ((-90 + 0) / 90) % 4 is -1: the slot that -90 faces up is slot 3
    // Only slot 3 trembles, so picking any other slot for the upward side would find an offset of
    // 0 and leave (3, 1) clean. In C++ the remainder takes the sign of the dividend, so the -1 has
    // to be brought up by 4 before it can serve as an index.
    disc.slotShakeX[3] = 2;
    marking->FlagDirtyCells();
    // Checks just the cell above the disc, which the tremble marks with 2, because the slot chosen
    // for that side is what this test is about.
    EXPECT_EQ(game->board[3][1].redrawCount, 2);
}

}  // namespace
