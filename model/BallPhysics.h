#pragma once
// Every per-tick rule by which the marbles move and meet the board's elements. The only state is
// the list of marbles inside teleports; every other step acts on what the caller passes.
// The steps are defined in model/physics/, one file for each group below.

#include "model/BoardRecords.h"

class BallPhysics {
public:
    BallPhysics() = default;

    // Marbles currently inside a teleport, in order of entry.
    TransitList transits;

    // Motion and corner turns.
    void MoveBall(BallRecord& ball);
    void TurnOnCorners(BallRecord& ball, CellRecord cell);

    // Feed rail, launch queue and rail timer.
    int FillLaunchQueue(BallSupply& supply, LaunchQueue& queue);
    void SlideQueue(LaunchQueue& queue);
    bool LaunchNextBall(BallList& balls, LaunchQueue& queue);
    bool DropFromRail(BallList& balls, const Board& board);
    bool CheckRailTimeout(float railTimer, int index, BallList& balls, RailExplosion& explosion);
    void StepRailExplosion(RailExplosion& explosion);

    // Discs.
    bool EnterDiscsFromSide(BallList& balls, Board& board);
    void StepEntryLocks(BallList& balls);
    bool CaptureAtDiscCentre(BallList& balls, CellRecord& cell);
    bool TapDisc(BallList& balls, Board& board, int tapX, int tapY);
    void RotateDisc(CellRecord& cell);
    void CountIdleTicks(CellRecord& cell);

    // Collisions and bounces.
    bool ResolveCollisions(BallList& balls, Board& board);
    void BounceOffBlocks(BallList& balls, CellRecord cell);

    // Extras acting on marbles.
    bool ApplyColourGates(BallList& balls, Board& board);
    bool ApplySprings(BallList& balls, Board& board);
    bool ApplyPainter(BallList& balls, CellRecord& cell);
    bool ApplyBomb(BallList& balls, CellRecord& cell, int& score);
    bool ApplyGravitrons(BallList& balls, Board& board, int& score);

    // Gem hits: the kind of the gem collected, or 0.
    int CollectGems(BallList& balls, GemList& gems, CellRecord& cell, int& score);

    // Teleports.
    bool EnterTeleports(BallList& balls, CellRecord& cell);
    bool ExitTeleports(BallList& balls, CellRecord& cell);
    void AgeTransits();

    // Gravitron pull out of idle discs.
    void PullFromDiscs(BallList& balls, Board& board, int column, int row, int depth);

    // Direction changers.
    bool ApplyDirectionChanger(BallList& balls, CellRecord& cell);
    bool TapDirectionChanger(CellRecord& cell, int tapX, int tapY);
    void TurnArrows(CellRecord& cell);

    // Trapdoors and falling marbles.
    void AnimateTrapdoors(Board& board);
    bool DropIntoTrapdoors(BallList& balls, FallingBallList& fallingBalls, Board& board, int& score);
    void StepFallingBalls(FallingBallList& fallingBalls);

    // Animation counters.
    void StepBombFrame(CellRecord& cell);
    void StepGravitronFrames(Board& board);
    void StepTeleportFrame(CellRecord& cell);
    void StepPainterFrame(CellRecord& cell);
    void FadeInPiece(CellRecord& cell);
    void StepGemHitFrame(CellRecord& cell);
    void StepEmergeFrame(CellRecord& cell);
    void StepEggFrame(CellRecord& cell);
    void StepGemSparkle(GemList& gems);
};
