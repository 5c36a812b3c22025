/*
 * Keeps two maps in step: m_layerToComp lists the components of each layer, and m_compToLayer
 * gives each component its one layer, so a component sits in at most one layer list. init()
 * subscribes a listener that files each announced component, and exit() clears all state and
 * removes the listeners by their kept ids. draw() walks only m_layerOrder, so a filed layer that
 * is missing from the order is never drawn.
 */
#include "SpriteManager.h"

#include "CameraRenderComponent.h"
#include "ErrorLine.h"
#include "EventBus.h"
#include "IRenderComponent.h"
#include "RenderableCreateEvent.h"

void SpriteManager::init()
{
    // Cleared here as well as in exit(), so each round reports a missing camera once again.
    m_missingCameraReported = false;
    const std::uint32_t id = EventBus::getInstance().addListener(
        RenderableCreateEvent::eventType, [this](std::shared_ptr<IEvent> event) {
            // The subscription's type id guarantees the class.
            const auto created = std::static_pointer_cast<RenderableCreateEvent>(event);
            // Only the pointer is kept; draw() dereferences it later, so the component must stay
            // alive until removeComponent() or exit().
            addComponent(created->getLayer(), &created->getData());
        });
    m_listenerIds.push_back(id);
}

void SpriteManager::exit()
{
    m_layerOrder.clear();
    m_layerToComp.clear();
    m_compToLayer.clear();
    m_tileSets.clear();
    m_camera = nullptr;
    m_missingCameraReported = false;
    for (const std::uint32_t id : m_listenerIds)
        EventBus::getInstance().removeListener(id);
    m_listenerIds.clear();
}

void SpriteManager::addComponent(const std::string& layerName, IRenderComponent* component)
{
    const auto filed = m_compToLayer.find(component);
    // Refiling under the same layer also passes here: for example, a component in "player" added
    // to "player" again is taken out and appended at the back, so it then draws over the rest of
    // that layer.
    if (filed != m_compToLayer.end()) {
        ERROR_LINE("Removing component from layer, before adding to new layer. from " +
                   filed->second + " to " + layerName);
        m_layerToComp[filed->second].remove(component);
    }
    m_compToLayer[component] = layerName;
    m_layerToComp[layerName].push_back(component);
}

void SpriteManager::removeComponent(IRenderComponent* component)
{
    const auto filed = m_compToLayer.find(component);
    if (filed == m_compToLayer.end())
        return;
    m_layerToComp[filed->second].remove(component);
    m_compToLayer.erase(filed);
}

std::string SpriteManager::getLayer(IRenderComponent* component) const
{
    const auto filed = m_compToLayer.find(component);
    return filed == m_compToLayer.end() ? std::string() : filed->second;
}

void SpriteManager::draw()
{
    if (!m_camera) {
        // Reported once a round: the play screen without its font has no
        // camera and no layer order, and would otherwise repeat this every frame.
        if (!m_missingCameraReported)
            ERROR_LINE("Camera is nullptr");
        m_missingCameraReported = true;
        return;
    }
    m_camera->draw();

    for (const std::string& order : m_layerOrder) {
        auto layer = m_layerToComp.find(order);
        if (layer == m_layerToComp.end()) {
            ERROR_LINE("Layer with this name not defined: " + order);
            // An empty entry keeps the line from coming back until exit().
            layer = m_layerToComp.emplace(order, std::list<IRenderComponent*>()).first;
        }
        // Within a layer, components draw in the order they were filed, so later ones cover
        // earlier ones.
        for (IRenderComponent* component : layer->second)
            component->draw();
    }
}
