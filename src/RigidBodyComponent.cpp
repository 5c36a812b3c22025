/*
 * Makes one physics body per component at the owner's position, announces the component on the
 * event bus, and destroys the body in the destructor. setVelocity converts pixels per second to
 * the physics world's units, and updateTransform copies the body's position back to the owner in
 * pixels. When the world refuses the body, m_body stays null and both calls then do nothing, so
 * the component still exists and is still listed.
 */
#include "RigidBodyComponent.h"

#include "EventBus.h"
#include "GameObject.h"
#include "PhysicsManager.h"
#include "RigidBodyCreateEvent.h"

#include <SFML/System/Err.hpp>

#include <memory>
#include <utility>

RigidBodyComponent::RigidBodyComponent(GameObject& gameObject, b2BodyType bodyType)
    : IComponent(gameObject)
{
    b2BodyDef bodyDef;
    bodyDef.position = PhysicsManager::toBox2D(m_gameObject.getPosition(), true);
    bodyDef.type = bodyType;
    m_body = PhysicsManager::createBody(&bodyDef);
    if (!m_body)
        sf::err() << "Error creating rigidbody" << std::endl;

    // Announced even without a body, so the manager's list is complete.
    EventBus::getInstance().fireEvent(std::make_shared<RigidBodyCreateEvent>(*this));
}

RigidBodyComponent::~RigidBodyComponent()
{
    // Clearing the pointer keeps the later null checks true to the body's state.
    PhysicsManager::destroyBody(m_body);
    m_body = nullptr;
}

bool RigidBodyComponent::init()
{
    return true;
}

void RigidBodyComponent::update(float)
{
}

b2Body* RigidBodyComponent::getBody() const
{
    return m_body;
}

sf::String RigidBodyComponent::getTag() const
{
    return m_tag;
}

void RigidBodyComponent::setTag(sf::String tag)
{
    m_tag = std::move(tag);
}

void RigidBodyComponent::setVelocity(const sf::Vector2f& velocity)
{
    if (m_body)
        m_body->SetLinearVelocity(PhysicsManager::toBox2D(velocity, true));
}

void RigidBodyComponent::updateTransform(float)
{
    if (m_body)
        m_gameObject.setPosition(PhysicsManager::toSFML(m_body->GetPosition(), true));
}
