#pragma once

#include "GameConfig.h"
#include "GameStateManager.h"

#include <SFML/Graphics/RenderWindow.hpp>

class DebugDraw;
class InputManager;

/// The application: owns the window and the screens and runs the frame loop
/// until the window is closed.
class Game
{
public:
    Game() = default;
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    /// Binds the keys, registers the screens, opens the window and asks for
    /// the title screen. Always succeeds.
    bool init();
    /// Start-up, then the frame loop until the window closes.
    void run();
    /// One update step; measures the frame time itself.
    void update();
    /// Draws and shows one frame.
    void draw();

    /// The game window; closed until init() opens it.
    sf::RenderWindow& getWindow();

    static void shutdown();

private:
    GameConfig m_config;
    sf::RenderWindow m_window;
    GameStateManager m_gameStateManager;
    InputManager* m_inputManager = nullptr; ///< the singleton; not owned
    DebugDraw* m_debugDraw = nullptr;       ///< the singleton; not owned
};
