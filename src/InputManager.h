#pragma once

#include <SFML/System/Vector2.hpp>
#include <SFML/Window/Event.hpp>
#include <SFML/Window/Keyboard.hpp>

#include <array>
#include <string>
#include <unordered_map>

namespace sf
{
class RenderWindow;
}

/// Turns window key events into one key snapshot a frame and answers key
/// queries by key code or by a player's action name. Players share one
/// keyboard, so every binding belongs to a player (0 to playerCount - 1).
class InputManager
{
public:
    static constexpr int playerCount = 4;

    static InputManager& getInstance();

    /// Whether the index names one of the players, 0 to playerCount - 1.
    static bool isPlayerValid(int playerIdx) { return playerIdx >= 0 && playerIdx < playerCount; }

    InputManager(const InputManager&) = delete;
    InputManager& operator=(const InputManager&) = delete;

    /// The window the mouse position is measured against; not owned.
    void setRenderWindow(sf::RenderWindow* renderWindow);

    /// Binds the action to a key for the player, replacing an earlier key.
    void bind(const std::string& action, int keyCode, int player_idx);
    void unbind(const std::string& action, int playerIdx);
    /// The key bound to the action, or 0 (the A key) when there is none.
    int getKeyForAction(const std::string& action, int playerIdx) const;

    /// Takes one window event; only key presses and releases count.
    void process(const sf::Event& event);
    /// Takes the frame's snapshot; call once a frame after the events.
    void update();

    bool isKeyDown(int keyCode) const;
    bool isKeyUp(int keyCode) const;
    bool isKeyPressed(int keyCode) const;
    bool isKeyReleased(int key_code) const;

    bool isKeyDown(const std::string& action, int playerIdx) const;
    bool isKeyUp(const std::string& action, int playerIdx) const;
    bool isKeyPressed(const std::string& action, int playerIdx) const;
    bool isKeyReleased(const std::string& action, int playerIdx) const;

    /// The mouse position relative to the window set with setRenderWindow.
    sf::Vector2<float> getMousePosition() const;

private:
    InputManager() = default;

    using KeyStates = std::array<bool, sf::Keyboard::KeyCount>;

    KeyStates m_lastFrameKeys{};
    KeyStates m_thisFrameKeys{};
    KeyStates m_eventKeys{};
    sf::RenderWindow* m_renderWindow = nullptr;
    std::array<std::unordered_map<std::string, int>, playerCount> m_bindings;
};
