#pragma once

#include "IAnimationComponent.h"

#include <memory>

namespace sf
{
class Transform;
}

class TransformAnimation;

/// Hands every frame's time to an animation that changes a target transform.
class TransformAnimationComponent : public IAnimationComponent
{
public:
    /// The target is not owned and must outlive the component; the animation
    /// is shared and may be null, which init() reports.
    TransformAnimationComponent(GameObject& gameObject, sf::Transform& target,
                                std::shared_ptr<TransformAnimation> animation);
    ~TransformAnimationComponent() override;

    /// False, after an error line, when there is no animation.
    bool init() override;
    /// Advances the animation by the frame time, in seconds.
    void update(float deltaTime) override;

private:
    sf::Transform& m_target;
    std::shared_ptr<TransformAnimation> m_animation;
};
