#pragma once

#include "BasicDataEvent.h"

class RigidBodyComponent;

/// Announces a new rigid body component; the PhysicsManager lists it.
class RigidBodyCreateEvent : public BasicDataEvent<RigidBodyComponent&>
{
public:
    static constexpr std::uint32_t eventType = 0xe377f57c;

    using BasicDataEvent::BasicDataEvent;

    std::uint32_t getEventType() const override { return eventType; }
};
