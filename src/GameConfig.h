#pragma once

#include <SFML/System/Vector2.hpp>

#include <string>

/// The window settings; their defaults are the only source of size and title.
struct GameConfig
{
    sf::Vector2<int> windowSize{1024, 768}; ///< pixels
    std::string windowTitle = "Kestrelmoor";
};
