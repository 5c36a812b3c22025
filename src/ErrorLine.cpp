/*
 * Writes one formatted error report line to SFML's error stream.
 */
#include "ErrorLine.h"

#include <SFML/System/Err.hpp>

void writeErrorLine(const char* file, int line, const std::string& message)
{
    sf::err() << file << " Line: " << line << " " << message << std::endl;
}
