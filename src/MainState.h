#pragma once

#include "GameObjectManager.h"
#include "GameState.h"
#include "PhysicsManager.h"
#include "SpriteManager.h"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Text.hpp>

#include <memory>
#include <string>

class PlayerMoveComponent;

/// The play screen: every entry builds a fresh world from the city map and
/// plays one round: a countdown, then the clock runs until the police
/// catches the robber or the time is up.
class MainState : public GameState
{
public:
    MainState(GameStateManager* gameStateManager, Game* game);

    /// Set from the start of init() until update() asks for another screen.
    static bool isRunning;

    void init() override;
    void exit() override;
    void update(float deltaTime) override;
    void draw() override;

private:
    /// Asks for another screen and ends the round.
    void switchTo(const char* screen);
    /// The steering of a player object, or null after a line that says why.
    std::shared_ptr<PlayerMoveComponent> findSteering(const std::string& id);

    float m_startDelay; ///< seconds of countdown left
    float m_timeLeft;   ///< seconds of round clock left
    // Declared in this order so that the physics manager, which points at
    // components, goes before the game objects that own them.
    SpriteManager m_spriteManager;
    GameObjectManager m_gameObjectManager;
    PhysicsManager m_physicsManager;
    sf::Text m_text;
    sf::Font m_font;
    /// False when init() could not build a round; the next update leaves.
    bool m_isPlayable = false;
};
