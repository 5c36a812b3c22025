/*
 * Tests PhysicsManager's static conversions between pixels and Box2D metres and between colours,
 * then its life cycle around the shared Box2D world. Between init and exit the manager hears about
 * new rigid bodies. Its update steps the world and copies each announced body's position back to
 * the body's game object. exit stops listening and logs the id of the listener it removed, and
 * beginning contacts reach the colliders' registered callbacks. The fixture keeps the objects it
 * made in a list and, at teardown, stops the manager before dropping them and then requires the
 * world to be empty, so no test leaves bodies behind for the next.
 */
#include "PhysicsManager.h"

#include "ColliderComponent.h"
#include "GameObject.h"
#include "MainState.h"
#include "RigidBodyComponent.h"

#include "StreamCapture.h"

#include <box2d/b2_circle_shape.h>
#include <box2d/b2_contact.h>
#include <box2d/b2_polygon_shape.h>
#include <gtest/gtest.h>

#include <list>
#include <memory>
#include <string>
#include <vector>

namespace
{
// One frame at 60 frames per second.
constexpr float kFrameTime = 1.f / 60.f;

enum class Shape { Box, Circle };

// A game object with a body and one collider of 30 x 30 pixels, as the map
// builder makes them.
struct Thing
{
    std::shared_ptr<GameObject> object;
    std::shared_ptr<RigidBodyComponent> rigidBody;
    std::shared_ptr<ColliderComponent> collider;
};

// The position is set before the body is made, so the body starts there. A half extent or radius
// of 0.5 gives a shape one metre across, which is 30 pixels at the conversion factor.
Thing makeThing(const std::string& id, sf::Vector2f position, Shape shape,
                b2BodyType type = b2_dynamicBody)
{
    Thing thing;
    thing.object = std::make_shared<GameObject>(id);
    thing.object->setPosition(position);
    thing.rigidBody = std::make_shared<RigidBodyComponent>(*thing.object, type);
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    b2CircleShape circle;
    circle.m_radius = 0.5f;
    b2FixtureDef fixtureDef;
    // The cast gives both branches of the conditional the common type b2Shape*.
    fixtureDef.shape = shape == Shape::Box ? static_cast<b2Shape*>(&box) : &circle;
    fixtureDef.density = 1.f;
    thing.collider =
        std::make_shared<ColliderComponent>(*thing.object, *thing.rigidBody, fixtureDef);
    // The components are added only after both are built, the rigid body first.
    thing.object->addComponent(thing.rigidBody);
    thing.object->addComponent(thing.collider);
    return thing;
}

// The shared world must be empty and unheard between tests; the manager is
// stopped before the bodies go, as the play screen does.
class PhysicsManagerTest : public testing::Test
{
protected:
    // Every test starts with MainState's static flag cleared.
    void SetUp() override { MainState::isRunning = false; }

    // exit comes before the things are cleared, so the bodies go away while the manager no longer
    // listens; the body count then shows that the test destroyed everything it made.
    void TearDown() override
    {
        m_manager.exit();
        m_things.clear();
        EXPECT_EQ(PhysicsManager::getWorld()->GetBodyCount(), 0);
    }

    Thing& add(Thing thing)
    {
        m_things.push_back(std::move(thing));
        // The returned reference stays valid as more things are added, because a list never moves
        // its elements.
        return m_things.back();
    }

    PhysicsManager m_manager;
    std::list<Thing> m_things; // a list, so references stay valid
};

// Returns the id printed after the removal notice, or 0 when the notice is absent; stoul reads the
// digits that follow the notice.
std::uint32_t removedListenerId(const std::string& log)
{
    const std::string notice = "Removed m_listener with given m_id. ";
    const std::size_t at = log.find(notice);
    if (at == std::string::npos)
        return 0;
    return static_cast<std::uint32_t>(std::stoul(log.substr(at + notice.size())));
}
}

TEST(PhysicsConversion, PixelsBecomeMetresByTheRoundedFactorAndBack)
{
    struct Case
    {
        sf::Vector2f pixels;
        b2Vec2 metres;
        sf::Vector2f backInPixels;
    };
    // 750 times the float nearest 1/30 gives 25.000002, and times 30 again gives 750.00006, so the
    // round trip is not exact; 850 happens to come back as 850.
    const std::vector<Case> cases = {
        // A product with the float nearest to 1/30, not a division by 30.
        {{750.f, 100.f}, {25.000002f, 3.3333335f}, {750.00006f, 100.00001f}},
        {{850.f, 750.f}, {28.333334f, 25.000002f}, {850.f, 750.00006f}},
        {{0.f, 0.f}, {0.f, 0.f}, {0.f, 0.f}},
    };
    for (const Case& c : cases) {
        const b2Vec2 metres = PhysicsManager::toBox2D(c.pixels, true);
        EXPECT_EQ(metres.x, c.metres.x) << c.pixels.x;
        EXPECT_EQ(metres.y, c.metres.y) << c.pixels.y;
        EXPECT_EQ(PhysicsManager::toSFML(metres, true), c.backInPixels) << c.pixels.x;
    }
}

TEST(PhysicsConversion, VectorsStayUnchangedWithoutScale)
{
    // With the flag false, both directions copy the values as they are, sign and fraction
    // included.
    const b2Vec2 metres = PhysicsManager::toBox2D({750.f, -0.25f}, false);
    EXPECT_EQ(metres.x, 750.f);
    EXPECT_EQ(metres.y, -0.25f);
    EXPECT_EQ(PhysicsManager::toSFML(b2Vec2(25.5f, -3.f), false), sf::Vector2f(25.5f, -3.f));
}

TEST(PhysicsConversion, ColoursTruncateTheirChannelsAndTakeTheGivenAlpha)
{
    struct Case
    {
        b2Color physics;
        sf::Uint8 alpha;
        sf::Color expected;
    };
    const std::vector<Case> cases = {
        // 0.5 x 255 = 127.5 is cut to 127; the physics colour's own alpha is not read.
        {{1.f, 0.5f, 0.f, 0.3f}, 80, {255, 127, 0, 80}},
        {{0.2f, 0.999f, 1.f, 1.f}, 255, {51, 254, 255, 255}},
        {{0.f, 0.f, 0.f, 0.f}, 50, {0, 0, 0, 50}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PhysicsManager::toSFML(c.physics, c.alpha), c.expected) << c.physics.g;

    // The reverse divides each channel by 255, so 255 gives 1, 0 gives 0 and 51 gives 0.2.
    const b2Color physics = PhysicsManager::toBox2D(sf::Color(255, 0, 51, 255));
    EXPECT_EQ(physics.r, 1.f);
    EXPECT_EQ(physics.g, 0.f);
    EXPECT_EQ(physics.b, 0.2f);
    EXPECT_EQ(physics.a, 1.f);
}

TEST_F(PhysicsManagerTest, CopiesBackOnlyComponentsAnnouncedWhileActive)
{
    // Made before init, so its body was never announced and update leaves its object alone.
    Thing& before = add(makeThing("Before", {750.f, 100.f}, Shape::Box, b2_staticBody));
    m_manager.init();
    Thing& during = add(makeThing("During", {750.f, 100.f}, Shape::Box, b2_staticBody));

    m_manager.update(kFrameTime);
    // A static body does not move, yet its position reads back through metres.
    EXPECT_EQ(during.object->getPosition(), sf::Vector2f(750.00006f, 100.00001f));
    EXPECT_EQ(before.object->getPosition(), sf::Vector2f(750.f, 100.f));

    // After exit, update no longer writes positions back, so a position set by hand stays.
    m_manager.exit();
    during.object->setPosition(1.f, 2.f);
    m_manager.update(kFrameTime);
    EXPECT_EQ(during.object->getPosition(), sf::Vector2f(1.f, 2.f));
}

TEST_F(PhysicsManagerTest, CopiesBackInAnnouncementOrder)
{
    // Two bodies on one object: the one announced last decides where it ends up.
    auto object = std::make_shared<GameObject>("Twice");
    object->setPosition(300.f, 0.f);
    m_manager.init();
    // Each body takes the object's position at the moment it is made, first 300, 0 and then 0,
    // 600. The later 7, 7 is overwritten by update.
    auto first = std::make_shared<RigidBodyComponent>(*object, b2_staticBody);
    object->setPosition(0.f, 600.f);
    auto second = std::make_shared<RigidBodyComponent>(*object, b2_staticBody);
    object->setPosition(7.f, 7.f);

    m_manager.update(kFrameTime);
    // The second body is copied back last, so its position wins.
    EXPECT_FLOAT_EQ(object->getPosition().x, 0.f);
    EXPECT_FLOAT_EQ(object->getPosition().y, 600.f);
    m_manager.exit();
}

TEST_F(PhysicsManagerTest, UpdateStepsTheWorldByTheFrameTime)
{
    m_manager.init();
    b2BodyDef bodyDef;
    bodyDef.type = b2_dynamicBody;
    // A body made directly in the world, with no game object, still moves when update steps the
    // world.
    b2Body* body = PhysicsManager::createBody(&bodyDef);
    ASSERT_NE(body, nullptr);
    body->SetLinearVelocity(b2Vec2(2.f, 0.f));

    m_manager.update(0.25f);
    // 2 metres per second for 0.25 seconds gives 0.5 metres in one step.
    EXPECT_FLOAT_EQ(body->GetPosition().x, 0.5f);
    PhysicsManager::destroyBody(body);
}

TEST_F(PhysicsManagerTest, ExitThenInitSubscribesAnewUnderAFreshId)
{
    m_manager.init();
    ErrCapture err;
    // The removal notice carries the id of the listener that init subscribed.
    m_manager.exit();
    const std::uint32_t firstId = removedListenerId(err.text());
    ASSERT_NE(firstId, 0u) << err.text();

    m_manager.init();
    Thing& thing = add(makeThing("Again", {750.f, 100.f}, Shape::Box, b2_staticBody));
    m_manager.update(kFrameTime);
    // After the second init, new bodies are announced and copied back again.
    EXPECT_EQ(thing.object->getPosition(), sf::Vector2f(750.00006f, 100.00001f));

    err.clear();
    m_manager.exit();
    // The second subscription got a larger id than the first.
    EXPECT_GT(removedListenerId(err.text()), firstId) << err.text();

    err.clear();
    // A second exit without an init in between finds nothing to remove and writes nothing.
    m_manager.exit();
    EXPECT_EQ(err.text(), "");
}

TEST_F(PhysicsManagerTest, DestroyedWhileActiveLeavesNoListenerOnTheBus)
{
    auto active = std::make_unique<PhysicsManager>();
    active->init();
    ErrCapture err;
    // Closing the window during a round destroys the play screen without exit().
    active.reset();
    // Destruction alone removes the listener, exactly once.
    EXPECT_EQ(countOccurrences(err.text(), "Removed m_listener with given m_id."), 1)
        << err.text();
    // Announcing a body now must not reach the destroyed manager.
    add(makeThing("Later", {0.f, 0.f}, Shape::Box));
}

TEST_F(PhysicsManagerTest, BeginContactRunsFixtureACallbacksBeforeFixtureB)
{
    // Box2D makes the polygon fixture A of a polygon-circle contact, so the
    // shapes choose which side runs first.
    struct Case
    {
        Shape firstShape;
        Shape secondShape;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {Shape::Box, Shape::Circle, {"f1 First Second", "f2 First Second", "g1 Second First"}},
        {Shape::Circle, Shape::Box, {"g1 Second First", "f1 First Second", "f2 First Second"}},
    };
    // Each case runs its own init and ends with exit and clearing the things, so the next case
    // finds an empty world.
    for (const Case& c : cases) {
        m_manager.init();
        std::vector<std::string> calls;
        // Builds a callback that records its name, followed by the id of the collider it belongs
        // to and the id of the other collider.
        const auto recorder = [&calls](const std::string& name) {
            return [&calls, name](ColliderComponent& self, ColliderComponent& other) {
                calls.push_back(name + " " + self.getGameObject().getId() + " " +
                                other.getGameObject().getId());
            };
        };
        // The two are 10 pixels apart and 30 pixels wide, so they overlap from the first step.
        Thing& first = add(makeThing("First", {100.f, 100.f}, c.firstShape));
        Thing& second = add(makeThing("Second", {110.f, 100.f}, c.secondShape));
        first.collider->registerOnCollisionFunction(recorder("f1"));
        first.collider->registerOnCollisionFunction(recorder("f2"));
        second.collider->registerOnCollisionFunction(recorder("g1"));

        m_manager.update(kFrameTime);
        // Both of First's callbacks run in the order they were registered, and fixture A's side
        // runs before fixture B's.
        EXPECT_EQ(calls, c.expected);

        // Later frames of the same contact call nothing.
        calls.clear();
        m_manager.update(kFrameTime);
        EXPECT_TRUE(calls.empty());

        m_manager.exit();
        m_things.clear();
    }
}

TEST_F(PhysicsManagerTest, FixtureWithoutColliderMakesNoCallbackRun)
{
    // The plain body takes the opposite shape to the collider, so both fixture orders of the
    // contact are covered.
    for (const Shape plainShape : {Shape::Box, Shape::Circle}) {
        m_manager.init();
        int calls = 0;
        Thing& thing = add(makeThing("Collider", {100.f, 100.f},
                                     plainShape == Shape::Box ? Shape::Circle : Shape::Box));
        thing.collider->registerOnCollisionFunction(
            [&calls](ColliderComponent&, ColliderComponent&) { ++calls; });

        b2BodyDef bodyDef;
        bodyDef.type = b2_dynamicBody;
        bodyDef.position = PhysicsManager::toBox2D({105.f, 100.f}, true);
        b2Body* plain = PhysicsManager::createBody(&bodyDef);
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        b2CircleShape circle;
        circle.m_radius = 0.5f;
        // This fixture has no collider, unlike every fixture made by makeThing.
        plain->CreateFixture(plainShape == Shape::Box ? static_cast<b2Shape*>(&box) : &circle, 1.f);

        m_manager.update(kFrameTime);
        // One contact exists, yet no callback runs, because only one side has a collider.
        EXPECT_EQ(PhysicsManager::getWorld()->GetContactCount(), 1);
        EXPECT_EQ(calls, 0);

        m_manager.exit();
        PhysicsManager::destroyBody(plain);
        m_things.clear();
    }
}

namespace
{
// Counts the ends of contact that reach the manager.
class EndContactCounter : public PhysicsManager
{
public:
    // ends is held by reference, so the count survives the manager's destruction.
    explicit EndContactCounter(int& ends) : m_ends(ends) {}
    void EndContact(b2Contact* contact) override
    {
        // Counts first, then hands the contact on to the manager's own handling.
        ++m_ends;
        PhysicsManager::EndContact(contact);
    }

private:
    int& m_ends;
};
}

TEST(PhysicsManagerListener, BodiesDestroyedAfterExitOrDestructionReportNoEndOfContact)
{
    enum class Before { Nothing, Exit, Destruction };
    struct Case
    {
        const char* name;
        Before before;
        int expectedEnds;
    };
    const std::vector<Case> cases = {
        {"still listening", Before::Nothing, 1},
        {"after exit", Before::Exit, 0},
        {"after destruction", Before::Destruction, 0},
    };
    for (const Case& c : cases) {
        int ends = 0;
        auto manager = std::make_unique<EndContactCounter>(ends);
        manager->init();
        b2BodyDef bodyDef;
        bodyDef.type = b2_dynamicBody;
        b2PolygonShape box;
        box.SetAsBox(0.5f, 0.5f);
        // Both bodies start at the default origin and b is then moved to 0.2 metres, so the
        // one-metre boxes overlap.
        b2Body* a = PhysicsManager::createBody(&bodyDef);
        a->CreateFixture(&box, 1.f);
        bodyDef.position.Set(0.2f, 0.f);
        b2Body* b = PhysicsManager::createBody(&bodyDef);
        b->CreateFixture(&box, 1.f);
        manager->update(kFrameTime);
        // The step must leave the bodies touching, or destroying them would end no contact.
        ASSERT_TRUE(PhysicsManager::getWorld()->GetContactList()->IsTouching()) << c.name;

        if (c.before == Before::Exit)
            manager->exit();
        if (c.before == Before::Destruction)
            manager.reset();
        // Destroying a touching body ends its contact, and that end reaches the manager only while
        // the manager is still listening.
        PhysicsManager::destroyBody(a);
        PhysicsManager::destroyBody(b);
        EXPECT_EQ(ends, c.expectedEnds) << c.name;
        // After reset the manager is gone; otherwise it is stopped here so the next case
        // subscribes afresh.
        if (manager)
            manager->exit();
    }
    // The bodies of every case were destroyed by hand, which leaves the shared world empty.
    EXPECT_EQ(PhysicsManager::getWorld()->GetBodyCount(), 0);
}
