/*
 * Owns one tile layer by value and draws it; init and update have nothing to do, since the tiles
 * never change after loading.
 */
#include "TileLayerRenderComponent.h"

#include <SFML/Graphics/RenderStates.hpp>

#include <utility>

TileLayerRenderComponent::TileLayerRenderComponent(GameObject& gameObject, sf::RenderWindow& window,
                                                   TileLayer layer)
    : IRenderComponent(gameObject, window), m_layer(std::move(layer))
{
}

TileLayerRenderComponent::~TileLayerRenderComponent() = default;

bool TileLayerRenderComponent::init()
{
    return true;
}

void TileLayerRenderComponent::update(float)
{
}

void TileLayerRenderComponent::draw()
{
    // Default states rather than the object's transform, because each sprite already holds its
    // world position; null sprites are skipped.
    for (const Tile& tile : m_layer.tiles)
        if (tile.sprite)
            m_window.draw(*tile.sprite, sf::RenderStates::Default);
}
