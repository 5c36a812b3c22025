/*
 * These tests cover the program-wide EventBus: how listener ids are handed out, the order and
 * content of fireEvent calls, queued events drained by update, and the line that removing a
 * listener writes. Subscriptions removes each test's listeners when it goes out of scope, so no
 * test sees another test's listeners. NamedEvent carries a name and a type id so listeners can
 * record which event reached them, and recorder builds listeners that append a label. Table-driven
 * tests create a fresh Subscriptions inside each loop pass, so one case's listeners are gone
 * before the next case begins.
 */
#include "EventBus.h"

#include "StreamCapture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace
{
// Type ids no event of the game uses.
constexpr std::uint32_t kTestEventType = 0x7e570001;
// A second type that no test listener handles by default, used to show listeners receive only
// their own type.
constexpr std::uint32_t kOtherEventType = 0x7e570002;

// An event with a name and a type id; the type defaults to kTestEventType.
class NamedEvent : public IEvent
{
public:
    NamedEvent(std::string name, std::uint32_t type = kTestEventType)
        : m_name(std::move(name)), m_type(type)
    {
    }

    std::uint32_t getEventType() const override { return m_type; }
    const std::string& getName() const { return m_name; }

private:
    std::string m_name;
    std::uint32_t m_type;
};

std::shared_ptr<IEvent> namedEvent(const std::string& name, std::uint32_t type = kTestEventType)
{
    return std::make_shared<NamedEvent>(name, type);
}

const std::string& nameOf(const std::shared_ptr<IEvent>& event)
{
    // The static_cast is valid only because every event these tests fire or queue is a NamedEvent.
    return static_cast<const NamedEvent&>(*event).getName();
}

// The bus lives for the whole test program: every listener a test adds goes
// again when the test ends, so no test sees another's listeners.
class Subscriptions
{
public:
    Subscriptions() = default;
    Subscriptions(const Subscriptions&) = delete;
    Subscriptions& operator=(const Subscriptions&) = delete;

    ~Subscriptions()
    {
        // Removing a listener can write a line to the error stream, so it is captured here. The
        // test at the end of the file shows that ids already removed through remove() write
        // nothing the second time.
        ErrCapture quiet;
        for (const std::uint32_t id : m_ids)
            EventBus::getInstance().removeListener(id);
    }

    // Every id is recorded so the destructor removes it, even if the test has already removed it.
    std::uint32_t add(std::uint32_t type, EventBus::Listener listener)
    {
        const std::uint32_t id = EventBus::getInstance().addListener(type, std::move(listener));
        m_ids.push_back(id);
        return id;
    }

    // Leaves the id in m_ids; the destructor's second removal of it is silent.
    void remove(std::uint32_t id)
    {
        ErrCapture quiet;
        EventBus::getInstance().removeListener(id);
    }

private:
    std::vector<std::uint32_t> m_ids;
};

EventBus::Listener recorder(std::vector<std::string>& calls, const std::string& who)
{
    // The listener captures calls by reference, so the vector must outlive the subscription; the
    // label is copied into it.
    return [&calls, who](std::shared_ptr<IEvent>) { calls.push_back(who); };
}
} // namespace

// Ids come from one counter shared by all event types, start at 1 or more, and are not reused
// after removal: fourth follows third even though third and second were removed.
TEST(EventBus, ListenerIdsCountUpAcrossTypesAndAreNeverReused)
{
    Subscriptions subscriptions;
    const std::uint32_t first = subscriptions.add(kTestEventType, [](std::shared_ptr<IEvent>) {});
    const std::uint32_t second = subscriptions.add(kOtherEventType, [](std::shared_ptr<IEvent>) {});
    const std::uint32_t third = subscriptions.add(kTestEventType, [](std::shared_ptr<IEvent>) {});
    subscriptions.remove(third);
    subscriptions.remove(second);
    const std::uint32_t fourth = subscriptions.add(kTestEventType, [](std::shared_ptr<IEvent>) {});

    EXPECT_GE(first, 1u);
    EXPECT_EQ(second, first + 1);
    EXPECT_EQ(third, second + 1);
    EXPECT_EQ(fourth, third + 1);
}

// Each case lets listener A add or remove a listener in the middle of a fireEvent. The expected
// lists show two things: a listener added for the fired type is reached in the same walk, and a
// listener removed before its turn is skipped.
TEST(EventBus, FireEventWalksTheLiveListInSubscriptionOrder)
{
    // Listeners A, B and C of the fired type and X of another type; A acts
    // while it is called.
    struct Ids
    {
        std::uint32_t b;
        std::uint32_t c;
    };
    using Action = std::function<void(Subscriptions&, const Ids&, std::vector<std::string>&)>;
    struct Case
    {
        const char* what;
        Action duringA;
        std::vector<std::string> calls;
    };
    const std::vector<Case> cases = {
        {"nothing happens", [](Subscriptions&, const Ids&, std::vector<std::string>&) {},
         {"A", "B", "C"}},
        {"A subscribes D for the same type",
         [](Subscriptions& subscriptions, const Ids&, std::vector<std::string>& calls) {
             subscriptions.add(kTestEventType, recorder(calls, "D"));
         },
         {"A", "B", "C", "D"}},
        {"A subscribes D for another type",
         [](Subscriptions& subscriptions, const Ids&, std::vector<std::string>& calls) {
             subscriptions.add(kOtherEventType, recorder(calls, "D"));
         },
         {"A", "B", "C"}},
        {"A removes C before its turn",
         [](Subscriptions& subscriptions, const Ids& ids, std::vector<std::string>&) {
             subscriptions.remove(ids.c);
         },
         {"A", "B"}},
        {"A removes B before its turn",
         [](Subscriptions& subscriptions, const Ids& ids, std::vector<std::string>&) {
             subscriptions.remove(ids.b);
         },
         {"A", "C"}},
    };

    for (const Case& testCase : cases) {
        Subscriptions subscriptions;
        std::vector<std::string> calls;
        // The ids start at zero and are filled in before the event fires, which is the only time A
        // reads them.
        Ids ids{};
        // The acted flag makes the case's action run once, on A's first call.
        bool acted = false;
        subscriptions.add(kTestEventType, [&](std::shared_ptr<IEvent>) {
            calls.push_back("A");
            if (!acted) {
                acted = true;
                // The Subscriptions of this pass is passed in, so a listener added by the action
                // is removed when the pass ends.
                testCase.duringA(subscriptions, ids, calls);
            }
        });
        ids.b = subscriptions.add(kTestEventType, recorder(calls, "B"));
        ids.c = subscriptions.add(kTestEventType, recorder(calls, "C"));
        subscriptions.add(kOtherEventType, recorder(calls, "X"));

        EventBus::getInstance().fireEvent(namedEvent("e"));

        EXPECT_EQ(calls, testCase.calls) << testCase.what;
    }
}

// Checks that the listener receives the very object that was fired, not a copy.
TEST(EventBus, ListenersReceiveTheFiredEventItself)
{
    Subscriptions subscriptions;
    std::vector<IEvent*> received;
    subscriptions.add(kTestEventType,
                      [&](std::shared_ptr<IEvent> event) { received.push_back(event.get()); });
    const std::shared_ptr<IEvent> event = namedEvent("e");

    EventBus::getInstance().fireEvent(event);

    EXPECT_EQ(received, std::vector<IEvent*>{event.get()});
}

// Subscribing one callback twice gives two distinct ids and two calls per event.
TEST(EventBus, OneCallbackSubscribedTwiceIsCalledTwice)
{
    Subscriptions subscriptions;
    std::vector<std::string> calls;
    const EventBus::Listener listener = recorder(calls, "L");
    const std::uint32_t first = subscriptions.add(kTestEventType, listener);
    const std::uint32_t second = subscriptions.add(kTestEventType, listener);

    EventBus::getInstance().fireEvent(namedEvent("e"));

    EXPECT_NE(first, second);
    EXPECT_EQ(calls, (std::vector<std::string>{"L", "L"}));
}

// Both calls record 1, so each call runs on a fresh copy and the counter in the stored callback
// never changes.
TEST(EventBus, EveryCallGoesToAFreshCopyOfTheSubscribedCallback)
{
    Subscriptions subscriptions;
    std::vector<int> counts;
    subscriptions.add(kTestEventType,
                      [&counts, count = 0](std::shared_ptr<IEvent>) mutable { counts.push_back(++count); });

    EventBus::getInstance().fireEvent(namedEvent("e"));
    EventBus::getInstance().fireEvent(namedEvent("e"));

    EXPECT_EQ(counts, (std::vector<int>{1, 1}));
}

// A null event and an empty callback must be skipped without output; an event of a type with no
// listeners is also silent.
TEST(EventBus, NullEventsAndEmptyCallbacksAreIgnored)
{
    Subscriptions subscriptions;
    std::vector<std::string> calls;
    subscriptions.add(kTestEventType, EventBus::Listener());
    subscriptions.add(kTestEventType, recorder(calls, "L"));
    ErrCapture err;

    EventBus::getInstance().fireEvent(nullptr);
    EventBus::getInstance().queueEvent(nullptr);
    EventBus::getInstance().update(0.f);
    EventBus::getInstance().fireEvent(namedEvent("e"));
    EventBus::getInstance().fireEvent(namedEvent("no listeners", kOtherEventType));

    EXPECT_EQ(calls, std::vector<std::string>{"L"});
    EXPECT_EQ(err.text(), "");
}

// Each case is a script of queue and update steps, checked after every step.
TEST(EventBus, QueuedEventsWaitForTheNextUpdate)
{
    // A script of queueEvent and update calls; after each step the listener
    // must have received exactly the events given for it.
    struct Step
    {
        bool isUpdate;
        std::string queued;
        std::vector<std::string> delivered;
    };
    const auto queue = [](const std::string& name) { return Step{false, name, {}}; };
    const auto update = [](std::vector<std::string> delivered) {
        return Step{true, "", std::move(delivered)};
    };
    struct Case
    {
        const char* what;
        // When the listener receives an event named by a key, it queues the mapped event from
        // inside the drain. For example, {a→b, b→c} makes one update deliver a, then b, then c.
        std::map<std::string, std::string> queuedWhenDelivered;
        std::vector<Step> steps;
    };
    const std::vector<Case> cases = {
        {"events queued before an update arrive in the order queued",
         {},
         {queue("a"), queue("b"), update({"a", "b"}), update({})}},
        {"an event queued during the drain arrives in the same update, after the waiting ones",
         {{"a", "c"}},
         {queue("a"), queue("b"), update({"a", "b", "c"}), update({})}},
        {"a chain of events queued during the drain all arrive in the same update",
         {{"a", "b"}, {"b", "c"}},
         {queue("a"), update({"a", "b", "c"})}},
        {"an event queued after an update waits for the next",
         {},
         {queue("a"), update({"a"}), queue("b"), update({"b"}), update({})}},
        {"every update drains what was queued, however many empty updates came before",
         {},
         {update({}), queue("a"), update({"a"}), update({}), update({}), queue("b"), queue("c"),
          update({"b", "c"}), update({}), queue("d"), update({"d"})}},
    };

    EventBus& bus = EventBus::getInstance();
    for (const Case& testCase : cases) {
        Subscriptions subscriptions;
        std::vector<std::string> delivered;
        subscriptions.add(kTestEventType, [&](std::shared_ptr<IEvent> event) {
            delivered.push_back(nameOf(event));
            const auto next = testCase.queuedWhenDelivered.find(nameOf(event));
            if (next != testCase.queuedWhenDelivered.end())
                bus.queueEvent(namedEvent(next->second));
        });

        // After each step the deliveries are compared and then cleared, so each step's list holds
        // only what that step delivered. A queue step expects nothing, because queued events wait
        // for update.
        for (std::size_t index = 0; index < testCase.steps.size(); ++index) {
            const Step& step = testCase.steps[index];
            if (step.isUpdate)
                bus.update(0.016f);
            else
                bus.queueEvent(namedEvent(step.queued));
            EXPECT_EQ(delivered, step.delivered) << testCase.what << ", step " << index;
            delivered.clear();
        }
    }
}

// Only the first removal of a subscribed id writes a line, and that line ends with the id.
// Removing the id again, removing 0, or removing an id past the counter writes nothing. The final
// fire confirms the listener is gone.
TEST(EventBus, OnlyTheRemovalOfASubscribedListenerWritesALine)
{
    Subscriptions subscriptions;
    std::vector<std::string> calls;
    const std::uint32_t id = subscriptions.add(kTestEventType, recorder(calls, "L"));
    struct Case
    {
        const char* what;
        std::uint32_t id;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"a subscribed id", id, "Removed m_listener with given m_id. " + std::to_string(id) + "\n"},
        {"the same id again", id, ""},
        {"an id never given out", 0, ""},
        {"an id far beyond the counter", std::numeric_limits<std::uint32_t>::max(), ""},
    };

    for (const Case& testCase : cases) {
        ErrCapture err;
        EventBus::getInstance().removeListener(testCase.id);
        EXPECT_EQ(err.text(), testCase.line) << testCase.what;
    }
    EventBus::getInstance().fireEvent(namedEvent("e"));
    EXPECT_TRUE(calls.empty());
}
