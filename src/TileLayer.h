#pragma once

#include <SFML/Graphics/Sprite.hpp>

#include <memory>
#include <string>
#include <vector>

/// One map tile. Copies share the sprite; its texture is a tileset texture
/// kept alive by the SpriteManager.
struct Tile
{
    std::shared_ptr<sf::Sprite> sprite; ///< positioned in world pixels
};

/// One map layer: its name, which is also its render layer, and its tiles in
/// drawing order.
struct TileLayer
{
    std::string name;
    std::vector<Tile> tiles;
};
