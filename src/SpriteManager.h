#pragma once

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <cstdint>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class CameraRenderComponent;
class IRenderComponent;

/// The play screen's register of what to draw: drawable components filed by
/// render layer, the layer order, the camera and the tileset textures. Between
/// init() and exit() it files every component announced with a
/// RenderableCreateEvent. It owns no component.
class SpriteManager
{
public:
    using TileSetTable = std::unordered_map<std::string, std::shared_ptr<sf::Texture>>;

    /// The window must outlive the manager.
    explicit SpriteManager(sf::RenderWindow& window) : m_window(window) {}

    /// Subscribes to RenderableCreateEvent; pair every init() with an exit().
    void init();
    /// Forgets layers, components, order, camera and tileset textures, then unsubscribes.
    void exit();

    /// Files the component under the layer, moving it there from the layer it was in.
    void addComponent(const std::string& layerName, IRenderComponent* component);
    /// Takes the component out of its layer; one not filed is ignored.
    void removeComponent(IRenderComponent* component);
    /// The component's layer, or an empty string if it is not filed.
    std::string getLayer(IRenderComponent* component) const;

    /// Asks the camera to draw, then draws the ordered layers, back to front.
    void draw();

    /// Not owned; it must stay alive until exit() or the next setCamera().
    void setCamera(CameraRenderComponent* camera) { m_camera = camera; }
    /// The layers to draw, the first at the back; others are never drawn.
    void setLayerOrder(const std::vector<std::string>& layerOrder) { m_layerOrder = layerOrder; }
    /// The window every render component draws into.
    sf::RenderWindow& getWindow() { return m_window; }
    /// Shares the textures until exit(); tile sprites point at them without owning them.
    void setTileSets(const TileSetTable& tileSets) { m_tileSets = tileSets; }

private:
    sf::RenderWindow& m_window;
    TileSetTable m_tileSets;
    CameraRenderComponent* m_camera = nullptr; ///< not owned; null until setCamera()
    std::map<std::string, std::list<IRenderComponent*>> m_layerToComp; ///< not owned
    std::map<IRenderComponent*, std::string> m_compToLayer;
    std::vector<std::string> m_layerOrder;
    std::list<std::uint32_t> m_listenerIds;
    bool m_missingCameraReported = false;
};
