/*
 * Forwards each frame's time to a shared animation that changes a borrowed transform. init reports
 * a missing animation, and update checks for it again in case init's result was ignored.
 */
#include "TransformAnimationComponent.h"

#include "ErrorLine.h"
#include "TransformAnimation.h"

#include <cassert>
#include <utility>

TransformAnimationComponent::TransformAnimationComponent(GameObject& gameObject, sf::Transform& target,
                                                         std::shared_ptr<TransformAnimation> animation)
    : IAnimationComponent(gameObject), m_target(target), m_animation(std::move(animation))
{
}

TransformAnimationComponent::~TransformAnimationComponent() = default;

bool TransformAnimationComponent::init()
{
    if (!m_animation) {
        ERROR_LINE("TransformAnimation must not be nullptr");
        return false;
    }
    return true;
}

void TransformAnimationComponent::update(float deltaTime)
{
    if (!m_animation) {
        ERROR_LINE("Animation must not be nullptr");
        // Debug builds stop here, while release builds log and skip the frame.
        assert(m_animation != nullptr);
        return;
    }
    m_animation->update(deltaTime, m_target);
}
