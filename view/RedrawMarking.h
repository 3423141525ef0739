#pragma once
// The redraw marking of a level in play. The board is never cleared between draws: a draw repaints
// the ground layers (block, stone, disc, trapdoor, extra, piece) only of cells whose redraw counter
// is non-zero and draws marbles, gems, effects and hints over whatever is there. After every full
// tick the counters are lowered by one and the cells whose picture changed, or over which something
// moved or ended, are marked again: 1 repaints until the next tick, 2 also through the tick after,
// which paints over the last picture of a thing that has moved on or stopped.

class LevelController;

class RedrawMarking {
public:
    explicit RedrawMarking(LevelController& level);

    // What follows every full tick of play: the counters lowered, then the changed cells flagged.
    void MarkAfterTick();

    // Every positive counter lowered by one, rows 0 to 5, columns 0 to 7.
    void LowerCounters();

    // Sets the counters of the cells whose picture the tick changed, rule by rule; a rule assigns,
    // so a later one may replace an earlier value.
    void FlagDirtyCells();

    // Carries the marks on from the cell to the neighbours whose drawings reach across the shared
    // border, both ways, and from them on: an extra placed at an edge always, the shadow of a slot
    // marble facing right or down while either option is on. Each call past the first follows a
    // newly marked clean cell, so the recursion ends after at most 48 marks; a cell off the board
    // does nothing.
    void SpreadDirtyCell(int column, int row);

private:
    // The rules of a flagging pass, in the order they run.
    void MarkTremblingSlots();
    void MarkTrembleNeighbours();
    void MarkGems(int value);
    void MarkMessage();
    void MarkArrowHints();
    void MarkDiscHints();
    void MarkEffects();
    void MarkGemFlashes();
    void MarkRailExplosion();
    void MarkCompletionSequence();
    void MarkGoldGlow();
    void MarkTurningDiscs();
    void MarkFallingBalls();
    void MarkTrapdoors();
    void MarkMovingBalls();
    void MarkTurningArrows();
    void MarkCompletingDiscs();
    void MarkSlotShadowNeighbours();
    void MarkEdgeExtraNeighbours();
    bool MarkObstacleBlocks();
    void SpreadEveryCell();

    bool Shadows() const;
    bool SpecialEffects() const;
    int& Counter(int column, int row);
    void Mark(int column, int row, int value);
    bool MarkIfClean(int column, int row);
    void MarkPicture(long long left, long long top, int width, int height, int value);
    void MarkPoint(int x, int y, int value);
    void MarkAndSpread(int column, int row);

    LevelController& level;
};
