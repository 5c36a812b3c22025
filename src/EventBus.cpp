#include "EventBus.h"

#include "ErrorLine.h"

#include <SFML/System/Err.hpp>

#include <utility>

namespace
{
// One counter for the whole run, so no listener id is ever reused.
std::uint32_t lastListenerId = 0;
}

EventBus& EventBus::getInstance()
{
    static EventBus instance;
    return instance;
}

std::uint32_t EventBus::addListener(std::uint32_t eventType, Listener listener)
{
    const std::uint32_t id = ++lastListenerId;
    m_listeners[eventType].push_back(ListenerData{id, std::move(listener)});
    m_listenerEventTypes[id] = eventType;
    return id;
}

void EventBus::removeListener(std::uint32_t listenerId)
{
    const auto typeEntry = m_listenerEventTypes.find(listenerId);
    if (typeEntry == m_listenerEventTypes.end())
        return;
    const std::uint32_t eventType = typeEntry->second;

    const auto listEntry = m_listeners.find(eventType);
    if (listEntry == m_listeners.end()) {
        ERROR_LINE("Possible error: did not find event type in m_listener list.");
        return;
    }

    auto& listeners = listEntry->second;
    for (auto it = listeners.begin(); it != listeners.end(); ++it) {
        if (it->m_id == listenerId) {
            listeners.erase(it);
            m_listenerEventTypes.erase(typeEntry);
            sf::err() << "Removed m_listener with given m_id. " << listenerId << std::endl;
            return;
        }
    }
    sf::err() << "Possible error: did not find m_listener with this m_id for this event. "
              << listenerId << " " << eventType << std::endl;
}

void EventBus::fireEvent(const std::shared_ptr<IEvent>& event)
{
    if (!event)
        return;
    const auto entry = m_listeners.find(event->getEventType());
    if (entry == m_listeners.end())
        return;
    // Walk the live list: listeners added during the walk are called too.
    for (const ListenerData& record : entry->second) {
        // A copy per call, so a callback's own state stays as subscribed.
        ListenerData call = record;
        if (call.m_listener)
            call.m_listener(event);
    }
}

void EventBus::queueEvent(const std::shared_ptr<IEvent>& event)
{
    if (!event)
        return;
    m_eventQueues[m_currentQueue].push(event);
}

void EventBus::update(float)
{
    // The index stays during the drain, so events queued by listeners now
    // are delivered in this same call.
    const int current = m_currentQueue;
    auto& queue = m_eventQueues[current];
    while (!queue.empty()) {
        std::shared_ptr<IEvent> event = queue.front();
        queue.pop();
        fireEvent(event);
    }
    m_currentQueue = (current + 1) % 2;
}
