#pragma once

#include "IComponent.h"

#include <box2d/b2_fixture.h>

#include <functional>
#include <list>

class RigidBodyComponent;

/// One fixture on a rigid body component's body, with this collider as the
/// fixture's user data, and the callbacks to run when a contact begins.
class ColliderComponent : public IComponent
{
public:
    /// Takes (this collider, the collider it touches).
    using CollisionFunction = std::function<void(ColliderComponent&, ColliderComponent&)>;

    /// Adds the fixture to rigidBody's body at once. The definition's user
    /// data is set to this collider. rigidBody must outlive the collider;
    /// the body owns the fixture, which stays when the collider goes.
    ColliderComponent(GameObject& gameObject, RigidBodyComponent& rigidBody,
                      b2FixtureDef& fixtureDef);

    // The fixture's user data points at this very object.
    ColliderComponent(const ColliderComponent&) = delete;
    ColliderComponent& operator=(const ColliderComponent&) = delete;

    bool init() override;
    void update(float deltaTime) override;

    /// Appends a copy of the callback; an empty one is ignored.
    void registerOnCollisionFunction(const CollisionFunction& function);
    /// Runs the callbacks in registration order with (this, other).
    void onCollision(ColliderComponent& other);

    /// The component whose body holds the fixture; not owned.
    RigidBodyComponent* getRigidBody() const;

private:
    RigidBodyComponent* m_rigidBody;
    b2Fixture* m_fixture = nullptr; ///< owned by the body; null if there is no body
    std::list<CollisionFunction> m_onCollisionFunctions;
};
