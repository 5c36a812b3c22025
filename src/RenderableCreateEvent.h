#pragma once

#include "BasicDataEvent.h"

#include <string>
#include <utility>

class IRenderComponent;

/// Announces a drawable component and the render layer it belongs to; the
/// SpriteManager files it. The component is not owned by the event.
class RenderableCreateEvent : public BasicDataEvent<IRenderComponent&>
{
public:
    static constexpr std::uint32_t eventType = 0x9ba51ce7;

    RenderableCreateEvent(std::string layerName, IRenderComponent& component)
        : BasicDataEvent(component), m_layerName(std::move(layerName))
    {
    }

    std::uint32_t getEventType() const override { return eventType; }
    std::string getLayer() const { return m_layerName; }

private:
    std::string m_layerName;
};
