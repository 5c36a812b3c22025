#pragma once

#include "PictureState.h"

/// Shown after the round clock ran out.
class RobberVictoryState : public PictureState
{
public:
    RobberVictoryState(GameStateManager* gameStateManager, Game* game)
        : PictureState(gameStateManager, game, "../assets/robber_victory.png")
    {
    }
};
