#pragma once

#include "IRenderComponent.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <string>

/// One textured sprite drawn with its game object's transform; the picture
/// turns about the texture's centre.
class SpriteRenderComponent : public IRenderComponent
{
public:
    /// The image is loaded from textureFile by init().
    SpriteRenderComponent(GameObject& gameObject, sf::RenderWindow& window, std::string textureFile);
    ~SpriteRenderComponent() override;

    // The sprite points at this component's own texture.
    SpriteRenderComponent(const SpriteRenderComponent&) = delete;
    SpriteRenderComponent& operator=(const SpriteRenderComponent&) = delete;

    /// Loads the texture and centres the origin on it; false if the image cannot be loaded.
    bool init() override;
    void update(float) override {}
    void draw() override;

    /// The sprite itself; set its texture rectangle before init(), which keeps it.
    sf::Sprite& getSprite() { return m_sprite; }

private:
    std::string m_textureFile;
    sf::Texture m_texture;
    sf::Sprite m_sprite;
};
