#pragma once

#include "TransformAnimation.h"

#include <SFML/System/Vector2.hpp>

/// Moves a transform along a fixed direction at a fixed speed.
class TranslateAnimation : public TransformAnimation
{
public:
    /// The direction is used as given, not normalised, so its length scales the speed.
    TranslateAnimation(sf::Vector2f direction, float speed);

    /// Translates by direction x speed x frame time.
    void update(float deltaTime, sf::Transform& transform) override;

private:
    sf::Vector2f m_direction;
    float m_speed; ///< per second, along the direction
};
