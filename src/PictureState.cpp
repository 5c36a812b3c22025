/*
 * Shows a single picture under a fixed view and waits for player 0's Select to ask for the play
 * screen. The texture and view are prepared on the first successful init and kept across later
 * visits.
 */
#include "PictureState.h"

#include "Game.h"
#include "GameStateManager.h"
#include "InputManager.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/System/Err.hpp>

#include <utility>

namespace
{
// The pictures are drawn at this size, so a 1700 x 1500 picture fills the window.
const sf::Vector2f kViewSize(1700.f, 1500.f);
const sf::Vector2f kViewCenter(850.f, 750.f);
}

PictureState::PictureState(GameStateManager* gameStateManager, Game* game, std::string pictureFile)
    : GameState(gameStateManager, game), m_pictureFile(std::move(pictureFile))
{
}

void PictureState::init()
{
    if (m_isInit)
        return;
    sf::Image image;
    if (!image.loadFromFile(m_pictureFile)) {
        sf::err() << "Could not load image\n";
        return;
    }
    m_texture.loadFromImage(image);
    m_sprite.setTexture(m_texture);
    // The view spans 0 to 1700 across and 0 to 1500 down, centred on half of each.
    m_view.setSize(kViewSize);
    m_view.setCenter(kViewCenter);
    m_isInit = true;
}

void PictureState::update(float)
{
    // Set each frame, so the picture is framed by this view whatever view the window held before.
    m_game->getWindow().setView(m_view);
    if (InputManager::getInstance().isKeyPressed("Select", 0))
        m_gameStateManager->changeState("MainState");
}

void PictureState::draw()
{
    m_game->getWindow().draw(m_sprite);
}
