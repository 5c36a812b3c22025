#pragma once

#include "IComponent.h"

#include <SFML/System/String.hpp>
#include <SFML/System/Vector2.hpp>
#include <box2d/b2_body.h>

/// Puts its game object into the physics world as one body. The body is made
/// at the object's position when the component is made and destroyed with
/// the component; after each world step the body's position is copied back.
class RigidBodyComponent : public IComponent
{
public:
    /// Makes the body at the owner's position (angle 0) and announces the
    /// component with a RigidBodyCreateEvent.
    RigidBodyComponent(GameObject& gameObject, b2BodyType bodyType);
    /// Destroys the body with its fixtures and contacts.
    ~RigidBodyComponent() override;

    // The component decides the lifetime of its body.
    RigidBodyComponent(const RigidBodyComponent&) = delete;
    RigidBodyComponent& operator=(const RigidBodyComponent&) = delete;

    bool init() override;
    void update(float deltaTime) override;

    /// The body, owned by this component; null only if the world refused it.
    b2Body* getBody() const;
    /// The tag compared at the end of a contact; empty until set.
    sf::String getTag() const;
    void setTag(sf::String tag);

    /// Sets the body's velocity, given in pixels per second.
    void setVelocity(const sf::Vector2f& velocity);
    /// Moves the owner to the body's position, in pixels; the time is not read.
    void updateTransform(float deltaTime);

private:
    b2Body* m_body = nullptr;
    sf::String m_tag;
};
