#pragma once

#include "PictureState.h"

/// Shown after the police caught the robber.
class PoliceVictoryState : public PictureState
{
public:
    PoliceVictoryState(GameStateManager* gameStateManager, Game* game)
        : PictureState(gameStateManager, game, "../assets/police_victory.png")
    {
    }
};
