#pragma once
// Loads a level map from the image archive into the board and the level's lists.

#include "model/BoardRecords.h"
#include "os/WinTypes.h"

// Reads the member (for example "/maps/07.map") of "Resources/demo640x480.vfs", then analyses which
// colours reach each cell. False when the archive or the member could not be opened, or a read up to
// the member's end failed (damaged data), wherever the parser stopped.
bool LoadLevelMap(const WCHAR* memberName, Board& board, BallSupply& supply, GemCountList& gemCounts);
// The map of a level, 0 to LAST_LEVEL ("/maps/07.map" for 7); false for any other level, which has
// none and whose board and lists stay as they are.
bool LoadLevelMap(int level, Board& board, BallSupply& supply, GemCountList& gemCounts);
