#pragma once

#include "GameState.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>
#include <SFML/Graphics/View.hpp>

#include <string>

/// A screen that shows one full-window picture and starts a round on player
/// 0's "Select". The title and both victory screens are this screen with
/// their own picture.
class PictureState : public GameState
{
public:
    PictureState(GameStateManager* gameStateManager, Game* game, std::string pictureFile);

    /// Loads the picture once for the whole run; retries after a failure.
    void init() override;
    void update(float deltaTime) override;
    void draw() override;

private:
    std::string m_pictureFile;
    sf::Texture m_texture;
    sf::Sprite m_sprite;
    sf::View m_view;
    bool m_isInit = false;
};
