#pragma once

#include "MathUtils.h"

#include <SFML/System/Vector2.hpp>

/// Dot product of two vectors.
inline float dot(const sf::Vector2f& a, const sf::Vector2f& b)
{
    return a.x * b.x + a.y * b.y;
}

/// Squared length of a vector.
inline float lengthSquared(const sf::Vector2f& v)
{
    return dot(v, v);
}

/// Length of a vector.
inline float length(const sf::Vector2f& v)
{
    return squareRoot(lengthSquared(v));
}

/// Turns v in place by an angle in degrees and returns v. With y pointing down,
/// as in window coordinates, a positive angle turns clockwise on screen, like
/// sf::Transformable::rotate. The result is neither snapped nor renormalised.
inline sf::Vector2f& rotateVector(sf::Vector2f& v, float degrees)
{
    const float c = cosDeg(degrees);
    const float s = sinDeg(degrees);
    const float x = c * v.x - s * v.y;
    const float y = s * v.x + c * v.y;
    v.x = x;
    v.y = y;
    return v;
}
