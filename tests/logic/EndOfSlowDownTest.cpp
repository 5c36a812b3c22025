/*
 * These tests check that a steered player regains a set speed when it stops touching a slow area,
 * using real Box2D bodies stepped through PhysicsManager::update. makeThing builds a GameObject
 * with a rigid body, a collider and an optional PlayerMoveComponent from a ThingRecipe. Each test
 * steps once so the bodies touch, moves the player away with SetTransform, steps again and reads
 * the speed. The expected speeds are 55000 for Police, and 50000 for Robber and Cart. The speed
 * stays at kSlowedSpeed when a tag differs in case or spacing, when the area is not a sensor, or
 * when no round is running.
 */
#include "PhysicsManager.h"

#include "ColliderComponent.h"
#include "GameObject.h"
#include "MainState.h"
#include "PlayerMoveComponent.h"
#include "RigidBodyComponent.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace
{
// One 60 Hz frame, passed to every manager update.
constexpr float kFrameTime = 1.f / 60.f;
// Every steered player starts at this speed, so a test that still expects it after leaving an area
// is checking that nothing changed the speed.
constexpr float kSlowedSpeed = 11000.f;

enum class Shape { Box, Circle };

// Holds a shared owner of each piece, so everything lives as long as the Thing stays in the
// fixture's list; steering is null when the recipe asked for none.
struct Thing
{
    std::shared_ptr<GameObject> object;
    std::shared_ptr<RigidBodyComponent> rigidBody;
    std::shared_ptr<ColliderComponent> collider;
    std::shared_ptr<PlayerMoveComponent> steering;
};

// The tag goes to the rigid body through setTag; the tests vary it to see which tags count as a
// player or a slow area.
struct ThingRecipe
{
    std::string id;
    std::string tag;
    sf::Vector2f position;
    float halfSize; // pixels
    Shape shape;
    bool isPlayer; // a dynamic body; otherwise a static area
    bool isSensor;
    bool hasSteering;
};

// The rigid body is made first because the collider takes it. The box and circle are locals that
// live only until this function returns, and fixtureDef points at one of them.
Thing makeThing(const ThingRecipe& recipe)
{
    Thing thing;
    thing.object = std::make_shared<GameObject>(recipe.id);
    thing.object->setPosition(recipe.position);
    thing.rigidBody = std::make_shared<RigidBodyComponent>(
        *thing.object, recipe.isPlayer ? b2_dynamicBody : b2_staticBody);
    thing.rigidBody->setTag(recipe.tag);
    // Recipes give sizes in pixels, but Box2D shapes need world units, so the size is divided by
    // PIXELS_PER_METER first. SetAsBox takes half-widths, so a box is twice halfSize across.
    const float halfSize = recipe.halfSize / PhysicsManager::PIXELS_PER_METER;
    b2PolygonShape box;
    box.SetAsBox(halfSize, halfSize);
    b2CircleShape circle;
    circle.m_radius = halfSize;
    b2FixtureDef fixtureDef;
    // The static_cast is needed because the two branches of the conditional have different pointer
    // types.
    fixtureDef.shape = recipe.shape == Shape::Box ? static_cast<b2Shape*>(&box) : &circle;
    fixtureDef.density = 1.f;
    fixtureDef.isSensor = recipe.isSensor;
    thing.collider =
        std::make_shared<ColliderComponent>(*thing.object, *thing.rigidBody, fixtureDef);
    thing.object->addComponent(thing.rigidBody);
    thing.object->addComponent(thing.collider);
    if (recipe.hasSteering) {
        thing.steering =
            std::make_shared<PlayerMoveComponent>(*thing.object, *thing.rigidBody, 0);
        thing.object->addComponent(thing.steering);
        // The speed is set after construction so that a restored speed shows up as a change.
        thing.steering->setSpeed(kSlowedSpeed);
    }
    return thing;
}

ThingRecipe player(const std::string& id, Shape shape = Shape::Box)
{
    // A dynamic, solid, steered body tagged Sprite, 20 px across, centred at (100, 100).
    return {id, "Sprite", {100.f, 100.f}, 10.f, shape, true, false, true};
}

ThingRecipe slowArea(sf::Vector2f centre, Shape shape = Shape::Box)
{
    // A static sensor tagged SlowCollider, 100 px across and without steering; centred on the
    // player, it overlaps it.
    return {"Slow", "SlowCollider", centre, 50.f, shape, false, true, false};
}

// Counts only the contacts whose shapes touch, because Box2D's contact list also holds pairs whose
// bounding boxes merely overlap.
int touchingContacts()
{
    int touching = 0;
    for (b2Contact* c = PhysicsManager::getWorld()->GetContactList(); c; c = c->GetNext())
        touching += c->IsTouching() ? 1 : 0;
    return touching;
}

// Reads the user-data pointer of fixture A in the first contact as a ColliderComponent so a test
// can compare it with a known collider; returns null when there is no contact.
ColliderComponent* colliderA()
{
    b2Contact* contact = PhysicsManager::getWorld()->GetContactList();
    if (!contact)
        return nullptr;
    return reinterpret_cast<ColliderComponent*>(contact->GetFixtureA()->GetUserData().pointer);
}

// Teleports the body by a pixel offset converted with toBox2D and resets its angle to zero. A 500
// px move clears an area only 50 px in half-size.
void moveBy(Thing& thing, sf::Vector2f pixels)
{
    b2Body* body = thing.rigidBody->getBody();
    body->SetTransform(body->GetPosition() + PhysicsManager::toBox2D(pixels, true), 0.f);
}

// A round under way; the manager stops before the bodies go, as the play
// screen does, and the shared world is left empty.
class EndOfSlowDown : public testing::Test
{
protected:
    // The flag is set before init, matching a round that is already under way.
    void SetUp() override
    {
        MainState::isRunning = true;
        m_manager.init();
    }

    void TearDown() override
    {
        m_manager.exit();
        m_things.clear();
        MainState::isRunning = false;
        // Expects that releasing the components removed every body from the shared world.
        EXPECT_EQ(PhysicsManager::getWorld()->GetBodyCount(), 0);
    }

    Thing& add(const ThingRecipe& recipe)
    {
        // Returns the element stored in the list, not the temporary, so callers can keep the
        // reference.
        m_things.push_back(makeThing(recipe));
        return m_things.back();
    }

    PhysicsManager m_manager;
    std::list<Thing> m_things; // a list, so references stay valid
};
}

// Every case runs twice, once with the player as fixture A and once as fixture B, so the result
// cannot depend on the order Box2D gives the fixtures.
TEST_F(EndOfSlowDown, LeavingASlowAreaRestoresTheFullSpeedFromEitherSide)
{
    struct Case
    {
        const char* name;
        std::string playerId;
        std::string playerTag;
        std::string areaTag;
        bool areaIsSensor;
        bool running;
        float expectedSpeed;
    };
    // The wall case has an empty tag and a solid fixture, so it is a plain obstacle rather than a
    // slow area.
    const std::vector<Case> cases = {
        {"police", "Police", "Sprite", "SlowCollider", true, true, 55000.f},
        {"robber", "Robber", "Sprite", "SlowCollider", true, true, 50000.f},
        // Entering did not slow it, yet leaving sets the full speed.
        {"another player", "Cart", "Sprite", "SlowCollider", true, true, 50000.f},
        {"player tag in other case", "Police", "sprite", "SlowCollider", true, true, kSlowedSpeed},
        {"player tag with a blank", "Police", "Sprite ", "SlowCollider", true, true, kSlowedSpeed},
        {"area tag in other case", "Police", "Sprite", "slowCollider", true, true, kSlowedSpeed},
        {"area tag with a blank", "Police", "Sprite", "SlowCollider ", true, true, kSlowedSpeed},
        {"a wall", "Police", "Sprite", "", false, true, kSlowedSpeed},
        {"no round running", "Police", "Sprite", "SlowCollider", true, false, kSlowedSpeed},
    };
    // Box2D makes the polygon fixture A of a polygon-circle contact.
    struct Order
    {
        const char* name;
        Shape playerShape;
        Shape areaShape;
        bool playerIsA;
    };
    const std::vector<Order> orders = {
        {"player is fixture A", Shape::Box, Shape::Circle, true},
        {"player is fixture B", Shape::Circle, Shape::Box, false},
    };
    for (const Order& order : orders) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(order.name) + ", " + c.name);
            // This overrides the value SetUp set, just for this case.
            MainState::isRunning = c.running;
            ThingRecipe playerRecipe = player(c.playerId, order.playerShape);
            playerRecipe.tag = c.playerTag;
            ThingRecipe areaRecipe = slowArea({100.f, 100.f}, order.areaShape);
            areaRecipe.tag = c.areaTag;
            areaRecipe.isSensor = c.areaIsSensor;
            Thing& playerThing = add(playerRecipe);
            Thing& area = add(areaRecipe);

            // The first step creates the contact; the assertions confirm the pair touches and
            // which collider Box2D made fixture A.
            m_manager.update(kFrameTime);
            ASSERT_EQ(touchingContacts(), 1);
            ASSERT_EQ(colliderA(),
                      order.playerIsA ? playerThing.collider.get() : area.collider.get());

            moveBy(playerThing, {500.f, 0.f});
            m_manager.update(kFrameTime);
            ASSERT_EQ(touchingContacts(), 0);
            EXPECT_EQ(playerThing.steering->getSpeed(), c.expectedSpeed);

            // Restarting the manager and dropping the things empties the world for the next case;
            // TearDown does the same for the last case.
            m_manager.exit();
            m_things.clear();
            m_manager.init();
        }
    }
}

// The player spans x 90–110, and the areas span 10–110 and 90–190, so it starts inside both. After
// moving 70 px it spans 160–180, inside only the second area.
TEST_F(EndOfSlowDown, LeavingOneOfTwoOverlappingAreasRestoresTheFullSpeed)
{
    Thing& police = add(player("Police"));
    add(slowArea({60.f, 100.f}));
    add(slowArea({140.f, 100.f}));
    // Starting from a speed no case uses shows that leaving one area sets 55000 even while the
    // player is still in the other area.
    police.steering->setSpeed(2200.f);

    m_manager.update(kFrameTime);
    ASSERT_EQ(touchingContacts(), 2);

    // Out of the first area, still inside the second.
    moveBy(police, {70.f, 0.f});
    m_manager.update(kFrameTime);
    ASSERT_EQ(touchingContacts(), 1);
    EXPECT_EQ(police.steering->getSpeed(), 55000.f);
}

TEST_F(EndOfSlowDown, ContactBetweenTwoPlayersChangesNoSpeed)
{
    Thing& police = add(player("Police"));
    ThingRecipe robberRecipe = player("Robber");
    // A 15 px shift makes the two bodies span 90–110 and 105–125, so they overlap.
    robberRecipe.position.x += 15.f;
    Thing& robber = add(robberRecipe);

    m_manager.update(kFrameTime);
    ASSERT_EQ(touchingContacts(), 1);
    moveBy(robber, {500.f, 0.f});
    m_manager.update(kFrameTime);
    ASSERT_EQ(touchingContacts(), 0);

    EXPECT_EQ(police.steering->getSpeed(), kSlowedSpeed);
    EXPECT_EQ(robber.steering->getSpeed(), kSlowedSpeed);
}

// With no PlayerMoveComponent, leaving the area must not fail and must not add one.
TEST_F(EndOfSlowDown, PlayerWithoutSteeringIsLeftAlone)
{
    ThingRecipe recipe = player("Police");
    recipe.hasSteering = false;
    Thing& police = add(recipe);
    add(slowArea({100.f, 100.f}));

    m_manager.update(kFrameTime);
    ASSERT_EQ(touchingContacts(), 1);
    moveBy(police, {500.f, 0.f});
    m_manager.update(kFrameTime);
    EXPECT_EQ(touchingContacts(), 0);
    EXPECT_EQ(police.object->getComponent<PlayerMoveComponent>(), nullptr);
}
