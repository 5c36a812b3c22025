#pragma once

#include <memory>
#include <string>
#include <unordered_map>

class GameState;

/// The named screens, the current one and the switch asked for. A switch
/// takes effect at the start of the next update, never in the middle of a
/// screen's own update or draw.
class GameStateManager
{
public:
    GameStateManager() = default;
    GameStateManager(const GameStateManager&) = delete;
    GameStateManager& operator=(const GameStateManager&) = delete;

    /// Keeps the screen under the name, replacing one registered before.
    void registerState(const std::string& name, std::shared_ptr<GameState> state);
    /// The screen registered under the name, or null.
    GameState* findState(const std::string& name) const;
    /// Asks for a switch at the next update; the last request of a frame wins.
    void changeState(const std::string& name);
    /// Makes the screen current at once: the old one's exit, the new one's init.
    void setState(GameState* state);

    /// Applies the pending switch, then updates the current screen.
    void update(float deltaTime);
    void draw();

private:
    std::unordered_map<std::string, std::shared_ptr<GameState>> m_states;
    GameState* m_currentState = nullptr; ///< not owned; null until the first switch
    GameState* m_nextState = nullptr;    ///< not owned; null when no switch is pending
};
