/*
 * Links a Box2D fixture to this component through the fixture's user data, so code holding the
 * fixture can recover the collider and run its registered callbacks with both colliders.
 */
#include "ColliderComponent.h"

#include "RigidBodyComponent.h"

#include <cstdint>

ColliderComponent::ColliderComponent(GameObject& gameObject, RigidBodyComponent& rigidBody,
                                     b2FixtureDef& fixtureDef)
    : IComponent(gameObject), m_rigidBody(&rigidBody)
{
    // Set before CreateFixture because Box2D copies the definition's user data into the fixture
    // when the fixture is created.
    fixtureDef.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    // With no body, no fixture is made and m_fixture stays null; callbacks can still be registered
    // and run.
    if (b2Body* body = m_rigidBody->getBody())
        m_fixture = body->CreateFixture(&fixtureDef);
}

bool ColliderComponent::init()
{
    return true;
}

void ColliderComponent::update(float)
{
}

void ColliderComponent::registerOnCollisionFunction(const CollisionFunction& function)
{
    if (function)
        m_onCollisionFunctions.push_back(function);
}

void ColliderComponent::onCollision(ColliderComponent& other)
{
    for (const CollisionFunction& function : m_onCollisionFunctions)
        function(*this, other);
}

RigidBodyComponent* ColliderComponent::getRigidBody() const
{
    return m_rigidBody;
}
