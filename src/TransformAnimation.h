#pragma once

#include <SFML/Graphics/Transform.hpp>

/// Changes a transform a little every frame.
class TransformAnimation
{
public:
    virtual ~TransformAnimation() = default;

    /// Composes one frame's change onto the transform; the frame time is in seconds.
    virtual void update(float deltaTime, sf::Transform& transform) = 0;
};
