#include "SpriteRenderComponent.h"

#include "GameObject.h"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderStates.hpp>
#include <SFML/System/Err.hpp>

#include <utility>

SpriteRenderComponent::SpriteRenderComponent(GameObject& gameObject, sf::RenderWindow& window,
                                             std::string textureFile)
    : IRenderComponent(gameObject, window), m_textureFile(std::move(textureFile))
{
}

SpriteRenderComponent::~SpriteRenderComponent() = default;

bool SpriteRenderComponent::init()
{
    sf::Image image;
    if (!image.loadFromFile(m_textureFile)) {
        sf::err() << "Could not load texture from " << m_textureFile << std::endl;
        return false;
    }
    m_texture.loadFromImage(image);
    // Keep the rectangle the builder chose.
    m_sprite.setTexture(m_texture, false);
    // Half the whole texture, not of the rectangle: a map object's position is
    // then its picture's centre when the texture has the object's size.
    const sf::Vector2u size = m_texture.getSize();
    m_sprite.setOrigin(static_cast<float>(size.x / 2u), static_cast<float>(size.y / 2u));
    return true;
}

void SpriteRenderComponent::draw()
{
    m_window.draw(m_sprite, sf::RenderStates(m_gameObject.getTransform()));
}
