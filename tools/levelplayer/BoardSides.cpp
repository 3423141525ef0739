/*
 * Picks the ground test that matches a side number; anything but up, left or down is taken as
 * right.
 */
#include "BoardSides.h"

bool sides::Opens(int ground, int side)
{
    switch (side) {
    case UP: return OpensUp(ground);
    case LEFT: return OpensLeft(ground);
    case DOWN: return OpensDown(ground);
    default: return OpensRight(ground);
    }
}
