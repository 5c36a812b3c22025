#pragma once

#include <cstdint>

/// Base of everything that travels over the EventBus.
class IEvent
{
public:
    virtual ~IEvent() = default;
    /// The 32-bit id of the event's class; listeners subscribe by it.
    virtual std::uint32_t getEventType() const = 0;
};
