#pragma once

#include "IEvent.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <queue>
#include <unordered_map>

/// The program's one publish-and-subscribe hub. Listeners subscribe per event
/// type id and get ids 1, 2, 3, ... that are never given out twice.
class EventBus
{
public:
    /// A callback; it shares the event for the duration of the call.
    using Listener = std::function<void(std::shared_ptr<IEvent>)>;

    /// One subscription, as kept in a type's list.
    struct ListenerData
    {
        std::uint32_t m_id;
        Listener m_listener;
    };

    /// The bus, created on first use and destroyed at program exit.
    static EventBus& getInstance();

    EventBus(const EventBus&) = delete;
    EventBus& operator=(const EventBus&) = delete;

    /// Subscribes a callback for one event type; returns its id. An empty
    /// callback is kept but never called.
    std::uint32_t addListener(std::uint32_t eventType, Listener listener);
    /// Unsubscribes; an id that is not subscribed is ignored.
    void removeListener(std::uint32_t listenerId);

    /// Calls the event type's listeners at once, in subscription order. A
    /// listener must not remove itself while it is called. Null is ignored.
    void fireEvent(const std::shared_ptr<IEvent>& event);
    /// Keeps the event for the next update(). Null is ignored.
    void queueEvent(const std::shared_ptr<IEvent>& event);
    /// Delivers what was queued since the last update; the time is not used.
    void update(float deltaTime);

private:
    EventBus() = default;

    int m_currentQueue = 0;
    std::queue<std::shared_ptr<IEvent>> m_eventQueues[2];
    std::unordered_map<std::uint32_t, std::list<ListenerData>> m_listeners;
    std::unordered_map<std::uint32_t, std::uint32_t> m_listenerEventTypes;
};
