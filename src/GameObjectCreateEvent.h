#pragma once

#include "BasicDataEvent.h"

#include <memory>

class GameObject;

/// Announces a new game object; the GameObjectManager takes it in.
class GameObjectCreateEvent : public BasicDataEvent<std::shared_ptr<GameObject>>
{
public:
    static constexpr std::uint32_t eventType = 0xdec71435;

    using BasicDataEvent::BasicDataEvent;

    std::uint32_t getEventType() const override { return eventType; }
};
