#pragma once

#include <SFML/Config.hpp>
#include <SFML/Graphics/Color.hpp>
#include <SFML/System/Vector2.hpp>
#include <box2d/b2_draw.h>
#include <box2d/b2_math.h>
#include <box2d/b2_world.h>
#include <box2d/b2_world_callbacks.h>

#include <cstdint>
#include <list>
#include <memory>
#include <vector>

class RigidBodyComponent;

/// The play screen's physics: lists the announced rigid bodies, steps the one
/// world of the program and listens to its contacts from init() to exit().
/// The world has zero gravity, is made before main runs and lives until exit.
class PhysicsManager : public b2ContactListener
{
public:
    /// Pixels in one metre of the physics world.
    static constexpr float PIXELS_PER_METER = 30.f;
    /// Metres in one pixel: the float nearest to 1/30. Pixels become metres by
    /// a product with it, not by a division by 30; the two differ in the last
    /// bit for many values.
    static constexpr float METERS_PER_PIXEL = 0.033333335f;

    PhysicsManager() = default;
    /// Stops listening to the world and to the event bus, as exit() does.
    ~PhysicsManager() override;

    // The event-bus listener and the world hold this very object.
    PhysicsManager(const PhysicsManager&) = delete;
    PhysicsManager& operator=(const PhysicsManager&) = delete;

    /// Becomes the world's contact listener and lists every rigid body
    /// component announced from now on.
    void init();
    /// Steps the world by the frame time (seconds), then copies every listed
    /// body's position to its game object, in announcement order.
    void update(float deltaTime);
    /// Stops listening and forgets the listed components (they are not touched).
    void exit();

    /// Runs the colliders' callbacks: fixture A's with (A, B), then B's with (B, A).
    void BeginContact(b2Contact* contact) override;
    /// Gives a player leaving a slow area its full speed back, during a round.
    void EndContact(b2Contact* contact) override;
    void PreSolve(b2Contact* contact, const b2Manifold* oldManifold) override;
    void PostSolve(b2Contact* contact, const b2ContactImpulse* impulse) override;

    /// A new body in the world; null while the world is stepping. The caller
    /// decides its lifetime and hands it to destroyBody().
    static b2Body* createBody(const b2BodyDef* bodyDef);
    /// Destroys the body with its fixtures and contacts; null is ignored.
    static void destroyBody(b2Body* body);
    /// The world, shared.
    static std::shared_ptr<b2World> getWorld();

    /// Pixels to metres when scale is set; otherwise the components unchanged.
    static b2Vec2 toBox2D(const sf::Vector2f& vector, bool scale);
    /// Metres to pixels when scale is set; otherwise the components unchanged.
    static sf::Vector2f toSFML(const b2Vec2& vector, bool scale);
    /// The colour's red, green and blue (0 to 1) with the given alpha.
    static sf::Color toSFML(const b2Color& color, sf::Uint8 alpha);
    /// The colour's four channels scaled to 0 to 1.
    static b2Color toBox2D(const sf::Color& color);

private:
    static std::shared_ptr<b2World>& physicsWorld();

    std::list<std::uint32_t> m_listenerIds;
    std::vector<RigidBodyComponent*> m_rigidBodies; ///< not owned; valid until exit()
};
