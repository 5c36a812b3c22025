/*
 * Builds one Game and runs it, returning 0 when run returns.
 */
#include "Game.h"

int main()
{
    Game game;
    game.run();
    return 0;
}
