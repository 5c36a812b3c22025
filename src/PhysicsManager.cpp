/*
 * Runs the program's single zero-gravity Box2D world for the play screen. init() makes the manager
 * the world's contact listener and collects each rigid body component announced on the event bus.
 * update() steps the world, then copies body transforms back in announcement order. exit() and the
 * destructor drop both subscriptions. Contact callbacks look up the ColliderComponent stored in
 * each fixture's user data, forward begin contacts to both colliders and, while a round runs,
 * restore a player's speed when it leaves a slow area.
 */
#include "PhysicsManager.h"

#include "ChaseRules.h"
#include "ColliderComponent.h"
#include "EventBus.h"
#include "GameObject.h"
#include "MainState.h"
#include "PlayerMoveComponent.h"
#include "RigidBodyComponent.h"
#include "RigidBodyCreateEvent.h"

#include <SFML/System/String.hpp>
#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include <string>

namespace
{
// Iteration counts per step for Box2D's velocity and position solvers.
constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

const char* const kPlayerTag = "Sprite";
const char* const kSlowAreaTag = "SlowCollider";

// The comma expression calls getWorld() while this file's statics are initialised, so the world
// exists before main.
[[maybe_unused]] const bool worldMadeBeforeMain = (PhysicsManager::getWorld(), true);

ColliderComponent* colliderOf(b2Fixture* fixture)
{
    // The fixture's user data holds a collider pointer; a zero value gives null, which the contact
    // callbacks skip.
    return reinterpret_cast<ColliderComponent*>(fixture->GetUserData().pointer);
}

// Ends the slow-down of player against area, if that is what the contact was.
void restoreFullSpeed(const ColliderComponent& player, const ColliderComponent& area)
{
    RigidBodyComponent* playerBody = player.getRigidBody();
    if (!playerBody->getBody())
        return;
    GameObject& playerObject = player.getGameObject();
    const auto steering = playerObject.getComponent<PlayerMoveComponent>();
    if (!steering)
        return;
    if (playerBody->getTag() != sf::String(kPlayerTag))
        return;
    if (area.getRigidBody()->getTag() != sf::String(kSlowAreaTag))
        return;
    // Every player but the police runs at the robber's speed.
    steering->setSpeed(playerObject.getId() == kPoliceId ? kPoliceSpeed : kRobberSpeed);
}
}

PhysicsManager::~PhysicsManager()
{
    // A listener left on the bus would call into a dead manager.
    exit();
}

void PhysicsManager::init()
{
    physicsWorld()->SetContactListener(this);
    const std::uint32_t listenerId = EventBus::getInstance().addListener(
        RigidBodyCreateEvent::eventType, [this](std::shared_ptr<IEvent> event) {
            // Only events of this type id reach the listener.
            const auto& created = static_cast<const RigidBodyCreateEvent&>(*event);
            m_rigidBodies.push_back(&created.getData());
        });
    m_listenerIds.push_back(listenerId);
}

void PhysicsManager::update(float deltaTime)
{
    // Steps by the real frame time, so the physics pace follows the frame rate.
    physicsWorld()->Step(deltaTime, kVelocityIterations, kPositionIterations);
    for (std::size_t i = 0; i < m_rigidBodies.size(); ++i)
        m_rigidBodies[i]->updateTransform(deltaTime);
}

void PhysicsManager::exit()
{
    // Bodies destroyed from now on must not reach this manager's EndContact.
    physicsWorld()->SetContactListener(nullptr);
    // Ids are removed and then cleared, so a second exit(), as from the destructor after a normal
    // exit, does nothing more.
    for (const std::uint32_t listenerId : m_listenerIds)
        EventBus::getInstance().removeListener(listenerId);
    m_listenerIds.clear();
    m_rigidBodies.clear();
}

void PhysicsManager::BeginContact(b2Contact* contact)
{
    ColliderComponent* a = colliderOf(contact->GetFixtureA());
    ColliderComponent* b = colliderOf(contact->GetFixtureB());
    if (!a || !b)
        return;
    a->onCollision(*b);
    b->onCollision(*a);
}

void PhysicsManager::EndContact(b2Contact* contact)
{
    // Outside a round no speed is restored, so contacts that end while MainState is leaving do not
    // touch player components.
    if (!MainState::isRunning)
        return;
    ColliderComponent* a = colliderOf(contact->GetFixtureA());
    ColliderComponent* b = colliderOf(contact->GetFixtureB());
    if (!a || !b)
        return;
    restoreFullSpeed(*a, *b);
    restoreFullSpeed(*b, *a);
}

void PhysicsManager::PreSolve(b2Contact*, const b2Manifold*)
{
}

void PhysicsManager::PostSolve(b2Contact*, const b2ContactImpulse*)
{
}

b2Body* PhysicsManager::createBody(const b2BodyDef* bodyDef)
{
    return physicsWorld()->CreateBody(bodyDef);
}

void PhysicsManager::destroyBody(b2Body* body)
{
    // Null is skipped, since Box2D's DestroyBody expects a live body.
    if (body)
        physicsWorld()->DestroyBody(body);
}

std::shared_ptr<b2World> PhysicsManager::getWorld()
{
    return physicsWorld();
}

b2Vec2 PhysicsManager::toBox2D(const sf::Vector2f& vector, bool scale)
{
    if (!scale)
        return b2Vec2(vector.x, vector.y);
    // Example: 60 pixels times 1/30 give about 2 metres.
    return b2Vec2(vector.x * METERS_PER_PIXEL, vector.y * METERS_PER_PIXEL);
}

sf::Vector2f PhysicsManager::toSFML(const b2Vec2& vector, bool scale)
{
    if (!scale)
        return sf::Vector2f(vector.x, vector.y);
    return sf::Vector2f(vector.x * PIXELS_PER_METER, vector.y * PIXELS_PER_METER);
}

sf::Color PhysicsManager::toSFML(const b2Color& color, sf::Uint8 alpha)
{
    const auto channel = [](float value) {
        // Truncates rather than rounds: 0.5 gives 127.5 and then 127.
        return static_cast<sf::Uint8>(static_cast<int>(value * 255.f));
    };
    return sf::Color(channel(color.r), channel(color.g), channel(color.b), alpha);
}

b2Color PhysicsManager::toBox2D(const sf::Color& color)
{
    // Each channel is divided by 255: 255 gives 1, and 51 gives about 0.2.
    return b2Color(color.r / 255.f, color.g / 255.f, color.b / 255.f, color.a / 255.f);
}

std::shared_ptr<b2World>& PhysicsManager::physicsWorld()
{
    // Function-local, so a static elsewhere that needs the world before this
    // file's statics are made still finds it; it goes at program exit.
    static std::shared_ptr<b2World> world = std::make_shared<b2World>(b2Vec2(0.f, 0.f));
    // Returned by reference, so getWorld() hands out a further owner of this same world.
    return world;
}
