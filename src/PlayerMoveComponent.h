#pragma once

#include "IComponent.h"

#include <SFML/System/Vector2.hpp>

class RigidBodyComponent;

/// Steers a player: turns by 90 degrees when the player lets go of "right" or
/// "left" and drives the body straight ahead every frame. Also carries the
/// speed factor and the caught flag through which the round's rules act.
class PlayerMoveComponent : public IComponent
{
public:
    /// rigidBody is the body component of the same object; not owned, it must
    /// outlive this component. playerIdx is the input player, 0 to 3.
    PlayerMoveComponent(GameObject& gameObject, RigidBodyComponent& rigidBody, int playerIdx);

    /// Player 1 starts heading down; every player gets the starting speed.
    bool init() override;
    /// Turns on a released "right" or "left", then drives the body.
    void update(float deltaTime) override;

    /// The speed factor: pixels per second are speed / 60.
    float getSpeed() const;
    /// Takes effect at the next update().
    void setSpeed(float speed);

    bool hasCaughtRobber() const;
    void setCaughtRobber(bool caughtRobber);

private:
    void turn(float degrees);

    float m_speed;
    bool m_caughtRobber = false;
    int m_playerIdx;
    float m_rotation = 0.f;                ///< degrees, never wrapped
    sf::Vector2f m_direction{0.f, -1.f};   ///< window coordinates, never renormalised
    RigidBodyComponent* m_rigidBody;       ///< not owned
};
