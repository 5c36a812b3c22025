/*
 * Keeps named screens by shared ownership and runs the current one. changeState only records a
 * target; update applies it through setState, which calls the old screen's exit before the new
 * one's init, then updates whichever screen is current after the switch.
 */
#include "GameStateManager.h"

#include "ErrorLine.h"
#include "GameState.h"

#include <cassert>
#include <utility>

void GameStateManager::registerState(const std::string& name, std::shared_ptr<GameState> state)
{
    m_states[name] = std::move(state);
}

GameState* GameStateManager::findState(const std::string& name) const
{
    const auto entry = m_states.find(name);
    return entry != m_states.end() ? entry->second.get() : nullptr;
}

void GameStateManager::changeState(const std::string& name)
{
    GameState* state = findState(name);
    if (state == nullptr) {
        ERROR_LINE("State could not be found");
        // Without asserts the unknown name leaves a null target, which cancels any switch
        // requested earlier in the same frame.
        assert(state != nullptr);
    }
    m_nextState = state;
}

void GameStateManager::setState(GameState* state)
{
    if (state == m_currentState)
        return;
    if (m_currentState != nullptr)
        m_currentState->exit();
    m_currentState = state;
    if (m_currentState != nullptr)
        m_currentState->init();
}

void GameStateManager::update(float deltaTime)
{
    if (m_nextState != nullptr) {
        setState(m_nextState);
        // Cleared only now: a request made inside exit() or init() is dropped.
        m_nextState = nullptr;
    }
    if (m_currentState != nullptr)
        m_currentState->update(deltaTime);
}

void GameStateManager::draw()
{
    if (m_currentState != nullptr)
        m_currentState->draw();
}
