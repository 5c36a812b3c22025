#pragma once

#include "GameState.h"

/// The play screen. For now it only leads back to the title on "Exit".
class MainState : public GameState
{
public:
    using GameState::GameState;

    /// Set while a round is under way.
    static bool isRunning;

    void init() override;
    void update(float deltaTime) override;
    void draw() override;
};
