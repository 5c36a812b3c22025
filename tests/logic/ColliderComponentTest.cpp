/*
 * Checks how a collider attaches itself to a rigid body's Box2D body and how it dispatches
 * collision callbacks. The first test passes one fixture definition to the collider, then reads
 * back both that definition and the body's fixture list. The second registers recording lambdas on
 * one collider and calls onCollision directly.
 */
#include "ColliderComponent.h"

#include "GameObject.h"
#include "RigidBodyComponent.h"

#include <box2d/b2_polygon_shape.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

TEST(ColliderComponent, PutsItselfIntoTheDefinitionAndTheFixture)
{
    GameObject object("Slow");
    RigidBodyComponent rigidBody(object, b2_staticBody);
    b2PolygonShape box;
    box.SetAsBox(1.f, 1.f);
    b2FixtureDef fixtureDef;
    fixtureDef.shape = &box;
    fixtureDef.isSensor = true;
    fixtureDef.friction = 0.7f;

    // The constructor writes its own address into the caller's fixtureDef as userData.pointer, so
    // the definition is changed as well as the body.
    ColliderComponent collider(object, rigidBody, fixtureDef);

    const auto self = reinterpret_cast<std::uintptr_t>(&collider);
    EXPECT_EQ(fixtureDef.userData.pointer, self);
    b2Fixture* fixture = rigidBody.getBody()->GetFixtureList();
    ASSERT_NE(fixture, nullptr);
    // A null GetNext means the body holds exactly one fixture.
    EXPECT_EQ(fixture->GetNext(), nullptr);
    EXPECT_EQ(fixture->GetUserData().pointer, self);
    EXPECT_TRUE(fixture->IsSensor());
    EXPECT_FLOAT_EQ(fixture->GetFriction(), 0.7f);
    EXPECT_EQ(collider.getRigidBody(), &rigidBody);
}

TEST(ColliderComponent, RunsItsCallbacksInRegistrationOrderWithItselfFirst)
{
    GameObject objectX("X");
    GameObject objectY("Y");
    RigidBodyComponent bodyX(objectX, b2_dynamicBody);
    RigidBodyComponent bodyY(objectY, b2_dynamicBody);
    b2PolygonShape box;
    box.SetAsBox(1.f, 1.f);
    b2FixtureDef fixtureDef;
    fixtureDef.shape = &box;
    ColliderComponent x(objectX, bodyX, fixtureDef);
    ColliderComponent y(objectY, bodyY, fixtureDef);

    std::vector<std::string> calls;
    // recorder makes a callback that logs its label and the ids of both arguments, so "f1 X Y"
    // means f1 ran with x as self and y as other.
    const auto recorder = [&calls](const std::string& name) {
        return [&calls, name](ColliderComponent& self, ColliderComponent& other) {
            calls.push_back(name + " " + self.getGameObject().getId() + " " +
                            other.getGameObject().getId());
        };
    };
    x.registerOnCollisionFunction(recorder("f1"));
    // An empty callback is ignored rather than failing when a contact begins.
    x.registerOnCollisionFunction(ColliderComponent::CollisionFunction());
    x.registerOnCollisionFunction(recorder("f2"));

    x.onCollision(y);
    EXPECT_EQ(calls, (std::vector<std::string>{"f1 X Y", "f2 X Y"}));

    calls.clear();
    // y registered no callbacks, so a collision seen from its side must record nothing.
    y.onCollision(x);
    EXPECT_TRUE(calls.empty());
}
