#pragma once

class Game;
class GameStateManager;

/// A screen of the game. The GameStateManager owns it and calls init() each
/// time it becomes current, exit() each time it stops being current, and
/// update() and draw() once a frame in between.
class GameState
{
public:
    /// Neither pointer is owned; both outlive the screen.
    GameState(GameStateManager* gameStateManager, Game* game)
        : m_gameStateManager(gameStateManager), m_game(game)
    {
    }
    virtual ~GameState() = default;

    virtual void init() {}
    virtual void exit() {}
    /// The frame time is in seconds.
    virtual void update(float deltaTime) = 0;
    virtual void draw() = 0;

protected:
    GameStateManager* m_gameStateManager;
    Game* m_game;
};
