// Entry point of the game.

#include <cstdio>

int main()
{
    std::puts("Quoralith: the game is not playable yet.");
    return 0;
}
