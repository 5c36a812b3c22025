#pragma once

#include "IRenderComponent.h"

#include <SFML/Graphics/View.hpp>

/// Sets the play screen's fixed view on the window at every update; draws nothing.
class CameraRenderComponent : public IRenderComponent
{
public:
    /// Only the view's rotation and viewport are used; size and centre are fixed.
    CameraRenderComponent(GameObject& gameObject, sf::RenderWindow& window, sf::View view);
    ~CameraRenderComponent() override;

    bool init() override;
    /// Sets the view on the window; the frame time is not used.
    void update(float deltaTime) override;
    void draw() override;

private:
    sf::View m_view;
};
