#pragma once

#include "IRenderComponent.h"
#include "TileLayer.h"

/// Draws one tile layer; each tile stands where its sprite is, whatever the
/// game object's transform.
class TileLayerRenderComponent : public IRenderComponent
{
public:
    TileLayerRenderComponent(GameObject& gameObject, sf::RenderWindow& window, TileLayer layer);
    ~TileLayerRenderComponent() override;

    bool init() override;
    void update(float deltaTime) override;
    /// Draws the tiles in order; a later tile covers an earlier one.
    void draw() override;

    /// The layer as it is drawn; lives as long as the component.
    const TileLayer& getTileLayer() const { return m_layer; }

private:
    TileLayer m_layer;
};
