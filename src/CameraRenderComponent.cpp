/*
 * Each update, sets the window's view to a fixed world rectangle, keeping the given view's
 * rotation and viewport. init always succeeds and draw does nothing.
 */
#include "CameraRenderComponent.h"

#include <utility>

namespace
{
// The world rectangle from (100, 100) to (1600, 1400), stretched over the window.
const sf::Vector2f kViewSize(1500.f, 1300.f);
const sf::Vector2f kViewCenter(850.f, 750.f);
}

CameraRenderComponent::CameraRenderComponent(GameObject& gameObject, sf::RenderWindow& window,
                                             sf::View view)
    : IRenderComponent(gameObject, window), m_view(std::move(view))
{
}

CameraRenderComponent::~CameraRenderComponent() = default;

bool CameraRenderComponent::init()
{
    return true;
}

void CameraRenderComponent::update(float)
{
    // Works on a copy, so the stored view keeps its own size and centre and the same fixed values
    // are applied again every frame.
    sf::View view = m_view;
    view.setSize(kViewSize);
    view.setCenter(kViewCenter);
    m_window.setView(view);
}

void CameraRenderComponent::draw()
{
}
