/*
 * These tests cover GameObjectManager's table of objects keyed by id. init subscribes to
 * GameObjectCreateEvent, so announced objects are added. addGameObject logs a repeated id and
 * leaves the newer object under it. exit empties the table and removes the listener only if init
 * subscribed one. WatchedComponent sets a caller-owned flag in its destructor, which shows when
 * the last owner has released an object. managerLines keeps only the log lines that come from
 * GameObjectManager.cpp.
 */
#include "GameObjectManager.h"

#include "EventBus.h"
#include "GameObject.h"
#include "GameObjectCreateEvent.h"

#include "LogLines.h"
#include "StreamCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
// Tells when it goes and counts the calls it gets, so a test can hold a plain
// pointer to it the way the sprite and physics managers do.
class WatchedComponent : public IComponent
{
public:
    WatchedComponent(GameObject& gameObject, bool& destroyed)
        : IComponent(gameObject), m_destroyed(destroyed)
    {
        // The flag is cleared at construction, so a reused bool starts out false.
        m_destroyed = false;
    }
    ~WatchedComponent() override { m_destroyed = true; }

    bool init() override { return true; }
    void update(float) override { ++m_updates; }
    int updates() const { return m_updates; }

private:
    bool& m_destroyed;
    int m_updates = 0;
};

std::shared_ptr<GameObject> watchedObject(const std::string& id, bool& destroyed,
                                          WatchedComponent** component = nullptr)
{
    auto object = std::make_shared<GameObject>(id);
    auto watched = std::make_shared<WatchedComponent>(*object, destroyed);
    object->addComponent(watched);
    // The raw pointer is owned by the object and is valid only while the object lives.
    if (component)
        *component = watched.get();
    return object;
}

void announce(const std::shared_ptr<GameObject>& object)
{
    EventBus::getInstance().fireEvent(std::make_shared<GameObjectCreateEvent>(object));
}

std::vector<std::string> managerLines(const ErrCapture& err)
{
    return logLines(err.text(), "GameObjectManager.cpp");
}
} // namespace

TEST(GameObjectManager, KeepsAnAnnouncedObjectUnderItsId)
{
    GameObjectManager manager;
    manager.init();
    const auto robber = std::make_shared<GameObject>("Robber");

    announce(robber);

    EXPECT_EQ(manager.getGameObject("Robber"), robber);
    EXPECT_EQ(manager.getGameObjects().size(), 1u);
    // exit removes the manager's listener and writes a line, which is silenced here.
    ErrCapture quiet;
    manager.exit();
}

TEST(GameObjectManager, AMissingIdWritesItsLineAndGivesNothing)
{
    GameObjectManager manager;
    manager.addGameObject(std::make_shared<GameObject>("Police"));
    ErrCapture err;

    EXPECT_EQ(manager.getGameObject("Ghost"), nullptr);
    EXPECT_EQ(managerLines(err), std::vector<std::string>{"Could not find gameobject with m_id Ghost"});
}

TEST(GameObjectManager, ARepeatedIdNamesTheNewerObjectAndKeepsTheOlderAliveUntilExit)
{
    GameObjectManager manager;
    bool olderDestroyed = false;
    bool newerDestroyed = false;
    WatchedComponent* olderComponent = nullptr;
    manager.addGameObject(watchedObject("Police", olderDestroyed, &olderComponent));
    const std::shared_ptr<GameObject> newer = watchedObject("Police", newerDestroyed);
    ErrCapture err;

    manager.addGameObject(newer);

    EXPECT_EQ(managerLines(err),
              std::vector<std::string>{"Game object with this m_id already exists Police"});
    EXPECT_EQ(manager.getGameObject("Police"), newer);
    EXPECT_EQ(manager.getGameObjects().size(), 1u);
    // Another manager may still call the displaced object's components.
    ASSERT_FALSE(olderDestroyed);
    olderComponent->update(0.f);
    EXPECT_EQ(olderComponent->updates(), 1);

    manager.exit();
    // Only exit releases the displaced object.
    EXPECT_TRUE(olderDestroyed);
}

TEST(GameObjectManager, AddingTheSameObjectTwiceLeavesOneEntry)
{
    GameObjectManager manager;
    bool destroyed = false;
    std::shared_ptr<GameObject> object = watchedObject("Robber", destroyed);
    manager.addGameObject(object);
    ErrCapture err;

    manager.addGameObject(object);
    // After the test drops its own owner, only the manager holds the object, so the flag after
    // exit shows the manager released it.
    object.reset();

    EXPECT_EQ(managerLines(err),
              std::vector<std::string>{"Game object with this m_id already exists Robber"});
    EXPECT_EQ(manager.getGameObjects().size(), 1u);
    manager.exit();
    EXPECT_TRUE(destroyed);
}

TEST(GameObjectManager, ExitReleasesTheObjectsAndStopsListening)
{
    GameObjectManager manager;
    manager.init();
    bool destroyed = false;
    announce(watchedObject("Robber", destroyed));
    ASSERT_FALSE(destroyed);
    ErrCapture err;

    manager.exit();

    EXPECT_TRUE(manager.getGameObjects().empty());
    EXPECT_TRUE(destroyed);
    // Exactly one removal line means init subscribed one listener. The announcement after exit is
    // not added, which shows that listener is gone.
    EXPECT_EQ(countOccurrences(err.text(), "Removed m_listener with given m_id. "), 1);

    announce(std::make_shared<GameObject>("Police"));
    EXPECT_TRUE(manager.getGameObjects().empty());
}

TEST(GameObjectManager, ExitWithoutInitClearsTheTableAndRemovesNoListener)
{
    GameObjectManager manager;
    manager.addGameObject(std::make_shared<GameObject>("Camera"));
    ErrCapture err;

    manager.exit();

    EXPECT_TRUE(manager.getGameObjects().empty());
    // With no init there was no listener to remove, so no line is written.
    EXPECT_EQ(err.text(), "");
}

// Each init subscribes again, and the id read from each exit's line is one more than the previous
// id.
TEST(GameObjectManager, EveryRoundSubscribesUnderANewId)
{
    GameObjectManager manager;
    std::vector<std::string> lines;
    for (int round = 0; round < 2; ++round) {
        manager.init();
        ErrCapture err;
        manager.exit();
        lines.push_back(err.text());
    }

    ASSERT_EQ(lines.size(), 2u);
    const std::string prefix = "Removed m_listener with given m_id. ";
    // rfind with position 0 equals 0 only when the text starts with the prefix.
    ASSERT_EQ(lines[0].rfind(prefix, 0), 0u) << lines[0];
    ASSERT_EQ(lines[1].rfind(prefix, 0), 0u) << lines[1];
    const unsigned long first = std::stoul(lines[0].substr(prefix.size()));
    const unsigned long second = std::stoul(lines[1].substr(prefix.size()));
    EXPECT_EQ(second, first + 1);
}
