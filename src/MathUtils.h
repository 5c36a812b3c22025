#pragma once

#include <cmath>

// Single precision throughout: the steering's headings depend on the exact
// float results, residues included.

/// Square root of a float.
inline float squareRoot(float value)
{
    return std::sqrt(value);
}

/// The float nearest to pi.
inline float pi()
{
    return 3.1415927f;
}

/// Degrees to radians; the quotient comes first so that 180 degrees is pi exactly.
inline float degToRad(float degrees)
{
    return (pi() / 180.f) * degrees;
}

/// Sine of an angle in degrees.
inline float sinDeg(float degrees)
{
    return std::sin(degToRad(degrees));
}

/// Cosine of an angle in degrees.
inline float cosDeg(float degrees)
{
    return std::cos(degToRad(degrees));
}
