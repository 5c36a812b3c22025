#pragma once

#include "PictureState.h"

/// The title screen, shown at start-up and after a round is left.
class MenuState : public PictureState
{
public:
    MenuState(GameStateManager* gameStateManager, Game* game)
        : PictureState(gameStateManager, game, "../assets/menu.png")
    {
    }
};
