#pragma once

#include "IComponent.h"

#include <SFML/Graphics/RenderWindow.hpp>

/// A component that draws itself into the game window, under the view set on it.
class IRenderComponent : public IComponent
{
public:
    /// The window is not owned and must outlive the component.
    IRenderComponent(GameObject& gameObject, sf::RenderWindow& window)
        : IComponent(gameObject), m_window(window)
    {
    }

    /// Called once a frame by the SpriteManager.
    virtual void draw() = 0;

protected:
    sf::RenderWindow& m_window;
};
