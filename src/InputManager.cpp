/*
 * Keeps three key arrays. process() writes each key event into the event array, and update()
 * shifts that array into this frame's snapshot while moving the old snapshot to last frame's, so
 * every query within a frame sees one fixed state. Down and up read the snapshot alone, while
 * pressed and released compare it with the last one. Action queries first turn a player's action
 * into a key code through that player's bindings.
 */
#include "InputManager.h"

#include "ErrorLine.h"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Mouse.hpp>

#include <cassert>

namespace
{
bool isKeyCodeValid(int keyCode)
{
    // Excludes negative codes such as SFML's Unknown, as well as anything at or past KeyCount.
    return keyCode >= 0 && keyCode < sf::Keyboard::KeyCount;
}

// Key codes reach the queries only from the code's own bindings, so a bad one
// is a programming error: reported, then asserted.
bool checkKeyCode(int keyCode)
{
    if (isKeyCodeValid(keyCode))
        return true;
    ERROR_LINE("KeyCode out of bounds");
    assert(keyCode >= 0 && keyCode < sf::Keyboard::KeyCount);
    return false;
}
}

InputManager& InputManager::getInstance()
{
    // Made on first use, then shared by every caller for the rest of the run.
    static InputManager instance;
    return instance;
}

void InputManager::setRenderWindow(sf::RenderWindow* renderWindow)
{
    m_renderWindow = renderWindow;
}

void InputManager::bind(const std::string& action, int keyCode, int player_idx)
{
    if (!isPlayerValid(player_idx)) {
        ERROR_LINE("player out of bounds");
        assert(player_idx < playerCount);
        return;
    }
    m_bindings[player_idx][action] = keyCode;
}

void InputManager::unbind(const std::string& action, int playerIdx)
{
    if (!isPlayerValid(playerIdx)) {
        ERROR_LINE("player out of bounds");
        assert(playerIdx < playerCount);
        return;
    }
    m_bindings[playerIdx].erase(action);
}

int InputManager::getKeyForAction(const std::string& action, int playerIdx) const
{
    // The index can come from map data, so this is reported, not asserted.
    if (!isPlayerValid(playerIdx)) {
        ERROR_LINE("player out of bounds");
        return 0;
    }
    const auto& bindings = m_bindings[playerIdx];
    const auto binding = bindings.find(action);
    // An unbound action yields key code 0, so queries about it report that key's state.
    return binding != bindings.end() ? binding->second : 0;
}

void InputManager::process(const sf::Event& event)
{
    if (event.type != sf::Event::KeyPressed && event.type != sf::Event::KeyReleased)
        return;
    const int keyCode = event.key.code;
    if (!isKeyCodeValid(keyCode))
        return;
    // Only the latest state between two updates counts: a press and a release of the same key
    // within one frame leave it false, so no query ever sees them.
    m_eventKeys[keyCode] = event.type == sf::Event::KeyPressed;
}

void InputManager::update()
{
    // Example: a key pressed before frame N gives this=true and last=false, so isKeyPressed holds
    // in N only; in N+1 both are true and only isKeyDown holds.
    m_lastFrameKeys = m_thisFrameKeys;
    m_thisFrameKeys = m_eventKeys;
}

bool InputManager::isKeyDown(int keyCode) const
{
    if (!checkKeyCode(keyCode))
        return false;
    return m_thisFrameKeys[keyCode];
}

bool InputManager::isKeyUp(int keyCode) const
{
    if (!checkKeyCode(keyCode))
        return false;
    return !m_thisFrameKeys[keyCode];
}

bool InputManager::isKeyPressed(int keyCode) const
{
    if (!checkKeyCode(keyCode))
        return false;
    return m_thisFrameKeys[keyCode] && !m_lastFrameKeys[keyCode];
}

bool InputManager::isKeyReleased(int key_code) const
{
    if (!checkKeyCode(key_code))
        return false;
    return !m_thisFrameKeys[key_code] && m_lastFrameKeys[key_code];
}

bool InputManager::isKeyDown(const std::string& action, int playerIdx) const
{
    return isKeyDown(getKeyForAction(action, playerIdx));
}

bool InputManager::isKeyUp(const std::string& action, int playerIdx) const
{
    return isKeyUp(getKeyForAction(action, playerIdx));
}

bool InputManager::isKeyPressed(const std::string& action, int playerIdx) const
{
    return isKeyPressed(getKeyForAction(action, playerIdx));
}

bool InputManager::isKeyReleased(const std::string& action, int playerIdx) const
{
    return isKeyReleased(getKeyForAction(action, playerIdx));
}

sf::Vector2<float> InputManager::getMousePosition() const
{
    if (m_renderWindow == nullptr) {
        ERROR_LINE("RenderWindow not set for getMousePosition.");
        assert(m_renderWindow != nullptr);
        return {0.f, 0.f};
    }
    // Window pixel coordinates, not mapped through any view.
    const sf::Vector2i position = sf::Mouse::getPosition(*m_renderWindow);
    return {static_cast<float>(position.x), static_cast<float>(position.y)};
}
