#include "model/BallPhysics.h"

// ---- Motion and corner turns ----

void BallPhysics::MoveBall(BallRecord& /*ball*/) {}

void BallPhysics::TurnOnCorners(BallRecord& /*ball*/, CellRecord /*cell*/) {}

// ---- Feed rail, launch queue and rail timer ----

int BallPhysics::FillLaunchQueue(BallSupply& /*supply*/, LaunchQueue& /*queue*/) { return 0; }

void BallPhysics::SlideQueue(LaunchQueue& /*queue*/) {}

bool BallPhysics::LaunchNextBall(BallList& /*balls*/, LaunchQueue& /*queue*/) { return false; }

bool BallPhysics::DropFromRail(BallList& /*balls*/, const Board& /*board*/) { return false; }

bool BallPhysics::CheckRailTimeout(float /*railTimer*/, int /*index*/, BallList& /*balls*/,
                                   RailExplosion& /*explosion*/) {
    return false;
}

void BallPhysics::StepRailExplosion(RailExplosion& /*explosion*/) {}

// ---- Discs ----

bool BallPhysics::EnterDiscsFromSide(BallList& /*balls*/, Board& /*board*/) { return false; }

void BallPhysics::StepEntryLocks(BallList& /*balls*/) {}

bool BallPhysics::CaptureAtDiscCentre(BallList& /*balls*/, CellRecord& /*cell*/) { return false; }

bool BallPhysics::TapDisc(BallList& /*balls*/, Board& /*board*/, int /*tapX*/, int /*tapY*/) { return false; }

void BallPhysics::RotateDisc(CellRecord& /*cell*/) {}

void BallPhysics::CountIdleTicks(CellRecord& /*cell*/) {}

// ---- Collisions and bounces ----

bool BallPhysics::ResolveCollisions(BallList& /*balls*/, Board& /*board*/) { return false; }

void BallPhysics::BounceOffBlocks(BallList& /*balls*/, CellRecord /*cell*/) {}

// ---- Extras acting on marbles ----

bool BallPhysics::ApplyColourGates(BallList& /*balls*/, Board& /*board*/) { return false; }

bool BallPhysics::ApplySprings(BallList& /*balls*/, Board& /*board*/) { return false; }

bool BallPhysics::ApplyPainter(BallList& /*balls*/, CellRecord& /*cell*/) { return false; }

bool BallPhysics::ApplyBomb(BallList& /*balls*/, CellRecord& /*cell*/, int& /*score*/) { return false; }

bool BallPhysics::ApplyGravitrons(BallList& /*balls*/, Board& /*board*/, int& /*score*/) { return false; }

// ---- Gem hits ----

int BallPhysics::CollectGems(BallList& /*balls*/, GemList& /*gems*/, CellRecord& /*cell*/, int& /*score*/) {
    return 0;
}

// ---- Teleports ----

bool BallPhysics::EnterTeleports(BallList& /*balls*/, CellRecord& /*cell*/) { return false; }

bool BallPhysics::ExitTeleports(BallList& /*balls*/, CellRecord& /*cell*/) { return false; }

void BallPhysics::AgeTransits() {}

// ---- Gravitron pull ----

void BallPhysics::PullFromDiscs(BallList& /*balls*/, Board& /*board*/, int /*column*/, int /*row*/,
                                int /*depth*/) {}

// ---- Direction changers ----

bool BallPhysics::ApplyDirectionChanger(BallList& /*balls*/, CellRecord& /*cell*/) { return false; }

bool BallPhysics::TapDirectionChanger(CellRecord& /*cell*/, int /*tapX*/, int /*tapY*/) { return false; }

void BallPhysics::TurnArrows(CellRecord& /*cell*/) {}

// ---- Trapdoors and falling marbles ----

void BallPhysics::AnimateTrapdoors(Board& /*board*/) {}

bool BallPhysics::DropIntoTrapdoors(BallList& /*balls*/, FallingBallList& /*fallingBalls*/, Board& /*board*/,
                                    int& /*score*/) {
    return false;
}

void BallPhysics::StepFallingBalls(FallingBallList& /*fallingBalls*/) {}

// ---- Animation counters ----

void BallPhysics::StepBombFrame(CellRecord& /*cell*/) {}

void BallPhysics::StepGravitronFrames(Board& /*board*/) {}

void BallPhysics::StepTeleportFrame(CellRecord& /*cell*/) {}

void BallPhysics::StepPainterFrame(CellRecord& /*cell*/) {}

void BallPhysics::FadeInPiece(CellRecord& /*cell*/) {}

void BallPhysics::StepGemHitFrame(CellRecord& /*cell*/) {}

void BallPhysics::StepEmergeFrame(CellRecord& /*cell*/) {}

void BallPhysics::StepEggFrame(CellRecord& /*cell*/) {}

void BallPhysics::StepGemSparkle(GemList& /*gems*/) {}
