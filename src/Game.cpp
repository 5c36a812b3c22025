/*
 * Runs the application. init binds keys, registers the four screens and opens the window. Each
 * loop turn then passes window events to input, updates input, the screens and the overlay in that
 * order, and draws the screens under the overlay. Input and overlay are singletons reached through
 * pointers cached in init, so init must run before update or draw.
 */
#include "Game.h"

#include "DebugDraw.h"
#include "InputManager.h"
#include "MainState.h"
#include "MenuState.h"
#include "PoliceVictoryState.h"
#include "RobberVictoryState.h"

#include <SFML/System/Clock.hpp>
#include <SFML/Window/Event.hpp>

#include <memory>

bool Game::init()
{
    m_inputManager = &InputManager::getInstance();
    // Player 0 uses the arrow keys and player 1 uses A and D for the same left and right actions.
    // Exit, Select and debug draw are bound for player 0 only.
    m_inputManager->bind("Exit", sf::Keyboard::Escape, 0);
    m_inputManager->bind("Select", sf::Keyboard::Space, 0);
    m_inputManager->bind("left", sf::Keyboard::A, 1);
    m_inputManager->bind("right", sf::Keyboard::D, 1);
    m_inputManager->bind("left", sf::Keyboard::Left, 0);
    m_inputManager->bind("right", sf::Keyboard::Right, 0);
    m_inputManager->bind("debug draw", sf::Keyboard::F1, 0);

    m_debugDraw = &DebugDraw::getInstance();

    // Each screen gets the manager and this game; these names are the keys that changeState looks
    // up.
    m_gameStateManager.registerState(
        "MenuState", std::make_shared<MenuState>(&m_gameStateManager, this));
    m_gameStateManager.registerState(
        "MainState", std::make_shared<MainState>(&m_gameStateManager, this));
    m_gameStateManager.registerState(
        "PoliceVictoryState", std::make_shared<PoliceVictoryState>(&m_gameStateManager, this));
    m_gameStateManager.registerState(
        "RobberVictoryState", std::make_shared<RobberVictoryState>(&m_gameStateManager, this));

    const sf::VideoMode videoMode(static_cast<unsigned int>(m_config.windowSize.x),
                                  static_cast<unsigned int>(m_config.windowSize.y), 32);
    m_window.create(videoMode, m_config.windowTitle, sf::Style::Default);
    m_inputManager->setRenderWindow(&m_window);

    // Applied at the first update, so the title screen starts in frame one.
    m_gameStateManager.changeState("MenuState");
    return true;
}

void Game::run()
{
    if (!init())
        return;
    while (m_window.isOpen()) {
        sf::Event event;
        while (m_window.pollEvent(event)) {
            // Close requests never reach the input manager; the window closes and the loop ends
            // after this turn.
            if (event.type == sf::Event::Closed)
                m_window.close();
            else
                m_inputManager->process(event);
        }
        // The turn of the close request still updates and draws.
        update();
        draw();
    }
    shutdown();
}

void Game::update()
{
    // Static, so every Game shares one clock that starts on the first call. The first frame time
    // is therefore close to zero.
    static sf::Clock frameClock;
    const float deltaTime = frameClock.restart().asSeconds();
    // Input is updated first, so the screens and the overlay toggle read the same frame's input.
    m_inputManager->update();
    m_gameStateManager.update(deltaTime);
    m_debugDraw->update(deltaTime);
}

void Game::draw()
{
    m_window.clear(sf::Color::Black);
    m_gameStateManager.draw();
    // Drawn after the screens so it appears on top, in whatever view the screens left on the
    // window.
    m_debugDraw->draw(m_window);
    m_window.display();
}

sf::RenderWindow& Game::getWindow()
{
    return m_window;
}

void Game::shutdown()
{
}
