#include "PlayerMoveComponent.h"

#include "ErrorLine.h"
#include "GameObject.h"
#include "InputManager.h"
#include "MathUtils.h"
#include "RigidBodyComponent.h"
#include "VectorMath.h"

#include <box2d/b2_body.h>

#include <cassert>

namespace
{
constexpr float kStartSpeed = 50000.f;

// The speed factor was tuned for frames of 1/60 s; applying that frame time
// always keeps the pace the same at every frame rate.
constexpr float kTunedFrameSeconds = 1.f / 60.f;

constexpr float kTurnDegrees = 90.f;
}

PlayerMoveComponent::PlayerMoveComponent(GameObject& gameObject, RigidBodyComponent& rigidBody,
                                         int playerIdx)
    : IComponent(gameObject), m_speed(kStartSpeed), m_playerIdx(playerIdx),
      m_rigidBody(&rigidBody)
{
    // The map loader rejects bad indices, so one here is a programming error;
    // reported once, not at every frame's input query.
    if (!InputManager::isPlayerValid(m_playerIdx)) {
        ERROR_LINE("player out of bounds");
        assert(InputManager::isPlayerValid(m_playerIdx));
    }
}

bool PlayerMoveComponent::init()
{
    if (m_playerIdx == 1)
        m_direction = sf::Vector2f(0.f, 1.f);
    m_speed = kStartSpeed;
    return true;
}

void PlayerMoveComponent::update(float)
{
    b2Body* body = m_rigidBody->getBody();
    if (!body)
        return;

    if (InputManager::isPlayerValid(m_playerIdx)) {
        const InputManager& input = InputManager::getInstance();
        if (input.isKeyReleased("right", m_playerIdx))
            turn(kTurnDegrees);
        if (input.isKeyReleased("left", m_playerIdx))
            turn(-kTurnDegrees);
    }

    // Set every frame, so a collision's spin never lasts.
    body->SetTransform(body->GetPosition(), degToRad(m_rotation));
    m_rigidBody->setVelocity(m_direction * m_speed * kTunedFrameSeconds);
}

float PlayerMoveComponent::getSpeed() const
{
    return m_speed;
}

void PlayerMoveComponent::setSpeed(float speed)
{
    m_speed = speed;
}

bool PlayerMoveComponent::hasCaughtRobber() const
{
    return m_caughtRobber;
}

void PlayerMoveComponent::setCaughtRobber(bool caughtRobber)
{
    m_caughtRobber = caughtRobber;
}

void PlayerMoveComponent::turn(float degrees)
{
    rotateVector(m_direction, degrees);
    m_gameObject.rotate(degrees);
    m_rotation += degrees;
}
