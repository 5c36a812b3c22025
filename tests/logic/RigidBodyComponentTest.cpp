/*
 * Tests RigidBodyComponent against the Box2D world that PhysicsManager shares between tests. It
 * covers where the body is placed, the create event sent during construction, velocity and
 * transform conversion between pixels and metres, and removal of the body. The expected values fit
 * 30 pixels per metre with float rounding, compared exactly. Each test must leave the world
 * without bodies and the EventBus singleton without its listener, since both outlive a test.
 */
#include "RigidBodyComponent.h"

#include "EventBus.h"
#include "GameObject.h"
#include "PhysicsManager.h"
#include "RigidBodyCreateEvent.h"

#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

TEST(RigidBodyComponent, MakesItsBodyAtTheOwnersPositionInMetresWithAngleZero)
{
    for (const b2BodyType type : {b2_dynamicBody, b2_staticBody}) {
        GameObject object("Police");
        object.setPosition(750.f, 100.f);
        object.setRotation(45.f);
        RigidBodyComponent rigidBody(object, type);

        const b2Body* body = rigidBody.getBody();
        ASSERT_NE(body, nullptr);
        // 750 and 100 pixels become 25.000002 and 3.3333335 metres, while the owner's 45 degrees
        // is not carried over to the body.
        EXPECT_EQ(body->GetPosition().x, 25.000002f);
        EXPECT_EQ(body->GetPosition().y, 3.3333335f);
        EXPECT_EQ(body->GetAngle(), 0.f);
        EXPECT_EQ(body->GetType(), type);
        EXPECT_TRUE(rigidBody.getTag().isEmpty());
    }
    // Both components are destroyed by here, and their bodies must go with them.
    EXPECT_EQ(PhysicsManager::getWorld()->GetBodyCount(), 0);
}

TEST(RigidBodyComponent, IsAnnouncedOnceWithItsBodyWhileBeingMade)
{
    std::vector<RigidBodyComponent*> announced;
    bool hadBody = false;
    EventBus& eventBus = EventBus::getInstance();
    const std::uint32_t listenerId = eventBus.addListener(
        RigidBodyCreateEvent::eventType, [&](std::shared_ptr<IEvent> event) {
            // The component is announced once, during construction, and its body already exists at
            // that point.
            RigidBodyComponent& component = static_cast<RigidBodyCreateEvent&>(*event).getData();
            announced.push_back(&component);
            hadBody = component.getBody() != nullptr;
        });
    {
        GameObject object("Robber");
        RigidBodyComponent rigidBody(object, b2_dynamicBody);
        EXPECT_EQ(announced, std::vector<RigidBodyComponent*>{&rigidBody});
        EXPECT_TRUE(hadBody);
    }
    // The bus outlives this test, and the listener captures locals by reference, so it must be
    // removed before they go.
    eventBus.removeListener(listenerId);
}

TEST(RigidBodyComponent, SetVelocityTakesPixelsPerSecond)
{
    struct Case
    {
        b2BodyType type;
        b2Vec2 expected;
    };
    // Box2D ignores a velocity on a static body.
    const std::vector<Case> cases = {
        {b2_dynamicBody, {10.000001f, 0.f}},
        {b2_staticBody, {0.f, 0.f}},
    };
    for (const Case& c : cases) {
        GameObject object("Mover");
        RigidBodyComponent rigidBody(object, c.type);
        // 300 pixels per second becomes 10.000001 metres per second on a dynamic body.
        rigidBody.setVelocity({300.f, 0.f});
        EXPECT_EQ(rigidBody.getBody()->GetLinearVelocity().x, c.expected.x) << c.type;
        EXPECT_EQ(rigidBody.getBody()->GetLinearVelocity().y, c.expected.y) << c.type;
    }
}

TEST(RigidBodyComponent, UpdateTransformMovesTheOwnerAndLeavesItsRotation)
{
    GameObject object("Police");
    object.setRotation(30.f);
    object.setScale(2.f, 2.f);
    RigidBodyComponent rigidBody(object, b2_dynamicBody);
    rigidBody.getBody()->SetTransform(b2Vec2(2.f, -3.f), 1.f);

    rigidBody.updateTransform(1.f / 60.f);
    // 2 and -3 metres become 60 and -90 pixels; the body's angle of 1 radian is not copied, and
    // the scale is untouched.
    EXPECT_EQ(object.getPosition(), sf::Vector2f(60.f, -90.f));
    EXPECT_EQ(object.getRotation(), 30.f);
    EXPECT_EQ(object.getScale(), sf::Vector2f(2.f, 2.f));
}

TEST(RigidBodyComponent, ReleasingTheObjectRemovesItsBodyAndFixturesFromTheWorld)
{
    const std::shared_ptr<b2World> world = PhysicsManager::getWorld();
    {
        auto object = std::make_shared<GameObject>("Wall");
        auto rigidBody = std::make_shared<RigidBodyComponent>(*object, b2_staticBody);
        object->addComponent(rigidBody);
        b2PolygonShape box;
        box.SetAsBox(1.f, 1.f);
        rigidBody->getBody()->CreateFixture(&box, 1.f);
        // The object still holds the component, so the body stays in the world until the object
        // itself goes.
        rigidBody.reset();
        EXPECT_EQ(world->GetBodyCount(), 1);
    }
    EXPECT_EQ(world->GetBodyCount(), 0);
}
