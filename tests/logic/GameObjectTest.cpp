/*
 * Checks how a GameObject drives its components: init calls them in the order they were added and
 * stops at the first one that returns false, then reports one line naming the object. update
 * reaches every component, whatever init returned. ScriptedComponent records each call into a
 * vector the test owns, so the order and number of calls can be compared as strings. The remaining
 * tests cover adding the same component twice, lookup by class through getComponent, and the copy
 * that getId returns.
 */
#include "GameObject.h"

#include "StreamCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Writes every call into a shared log; its init gives the result it was made with.
class ScriptedComponent : public IComponent
{
public:
    // The log is held by reference, so the vector must outlive the component; initResult defaults
    // to success.
    ScriptedComponent(GameObject& gameObject, std::string name, std::vector<std::string>& log,
                      bool initResult = true)
        : IComponent(gameObject), m_name(std::move(name)), m_log(log), m_initResult(initResult)
    {
    }

    bool init() override
    {
        // The entry is written before the result is returned, so a failing component still shows
        // in the log and marks where init stopped.
        m_log.push_back("init " + m_name);
        return m_initResult;
    }

    void update(float deltaTime) override
    {
        // std::to_string prints a float with six decimals, so 0.25f becomes "update A 0.250000".
        m_log.push_back("update " + m_name + " " + std::to_string(deltaTime));
    }

private:
    std::string m_name;
    std::vector<std::string>& m_log;
    bool m_initResult;
};

// Adds nothing of its own; it gives getComponent a derived class to tell apart from
// ScriptedComponent.
class MarkedComponent : public ScriptedComponent
{
public:
    using ScriptedComponent::ScriptedComponent;
};

// Never added to any object, so a lookup for it must come back empty.
class AbsentComponent : public IComponent
{
public:
    using IComponent::IComponent;
    bool init() override { return true; }
    void update(float) override {}
};
} // namespace

TEST(GameObject, InitRunsComponentsInOrderAndStopsAtTheFirstFailure)
{
    struct Case
    {
        const char* what;
        std::vector<bool> initResults;
        std::vector<std::string> initCalls;
        bool result;
    };
    // Each entry of initResults becomes one component, named A, B and C in turn, and initCalls is
    // the log init must leave. A failure at position n therefore leaves exactly n + 1 entries.
    const std::vector<Case> cases = {
        {"no components", {}, {}, true},
        {"all succeed", {true, true, true}, {"init A", "init B", "init C"}, true},
        {"the first fails", {false, true, true}, {"init A"}, false},
        {"the middle one fails", {true, false, true}, {"init A", "init B"}, false},
        {"the last fails", {true, true, false}, {"init A", "init B", "init C"}, false},
    };

    for (const Case& testCase : cases) {
        std::vector<std::string> log;
        GameObject object("Police");
        std::string name = "A";
        for (const bool initResult : testCase.initResults) {
            object.addComponent(std::make_shared<ScriptedComponent>(object, name, log, initResult));
            // Steps the single letter from A to B to C.
            ++name[0];
        }
        // Created only after the components are added, so it holds just what init reports: nothing
        // on success, and one line naming the object on failure.
        ErrCapture err;

        const bool result = object.init();

        EXPECT_EQ(result, testCase.result) << testCase.what;
        EXPECT_EQ(log, testCase.initCalls) << testCase.what;
        EXPECT_EQ(err.text(), result ? "" : "Could not initialize component of object Police\n")
            << testCase.what;
    }
}

TEST(GameObject, UpdateReachesEveryComponentInOrderAlsoAfterAFailedInit)
{
    std::vector<std::string> log;
    GameObject object("Robber");
    object.addComponent(std::make_shared<ScriptedComponent>(object, "A", log));
    object.addComponent(std::make_shared<ScriptedComponent>(object, "B", log, false));
    object.addComponent(std::make_shared<ScriptedComponent>(object, "C", log));
    {
        // The scope keeps B's failure line out of the test output. The log is then cleared so that
        // only the update calls are compared.
        ErrCapture quiet;
        object.init();
    }
    log.clear();

    object.update(0.25f);

    EXPECT_EQ(log, (std::vector<std::string>{"update A 0.250000", "update B 0.250000",
                                             "update C 0.250000"}));
}

TEST(GameObject, AComponentAddedTwiceRunsTwice)
{
    std::vector<std::string> log;
    GameObject object("Robber");
    const auto component = std::make_shared<ScriptedComponent>(object, "A", log);
    object.addComponent(component);
    // The same pointer goes in twice and nothing removes duplicates, so init and update each reach
    // it twice.
    object.addComponent(component);

    object.init();
    object.update(0.5f);

    EXPECT_EQ(log, (std::vector<std::string>{"init A", "init A", "update A 0.500000",
                                             "update A 0.500000"}));
}

TEST(GameObject, GetComponentFindsTheFirstComponentOfTheClassOrDerivedFromIt)
{
    std::vector<std::string> log;
    GameObject object("Police");
    const auto plain = std::make_shared<ScriptedComponent>(object, "plain", log);
    const auto firstMarked = std::make_shared<MarkedComponent>(object, "first", log);
    const auto secondMarked = std::make_shared<MarkedComponent>(object, "second", log);
    // firstMarked is added before plain, so a lookup for ScriptedComponent or IComponent also
    // finds it first, because a derived class counts as a match.
    object.addComponent(firstMarked);
    object.addComponent(plain);
    object.addComponent(secondMarked);

    EXPECT_EQ(object.getComponent<MarkedComponent>(), firstMarked);
    EXPECT_EQ(object.getComponent<ScriptedComponent>(), firstMarked);
    EXPECT_EQ(object.getComponent<IComponent>(), firstMarked);
    EXPECT_EQ(object.getComponent<AbsentComponent>(), nullptr);

    // The count rises by one while found is alive, so getComponent hands out shared ownership of
    // the stored component.
    const long owners = firstMarked.use_count();
    const std::shared_ptr<MarkedComponent> found = object.getComponent<MarkedComponent>();
    EXPECT_EQ(firstMarked.use_count(), owners + 1);
}

TEST(GameObject, GetIdReturnsACopy)
{
    const GameObject object("Police");
    // Changing the returned string leaves the object's id as it was.
    std::string id = object.getId();
    id += " changed";
    EXPECT_EQ(object.getId(), "Police");
}
