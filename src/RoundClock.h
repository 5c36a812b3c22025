#pragma once

#include <cmath>
#include <cstddef>
#include <string>

/// The round clock as the play screen shows it: the seconds rounded to
/// hundredths, written as "%f" writes them and cut to their first characters
/// ("40.00" with five; "39.9", "9.99" or "-0.0" with four).
inline std::string roundClockText(float seconds, std::size_t characters)
{
    const float rounded = std::roundf(seconds * 100.f) / 100.f;
    return std::to_string(rounded).substr(0, characters);
}
