#pragma once

#include <string>

/// Writes "<file> Line: <line> <message>" and an end of line to sf::err().
/// The form every failed check of the game reports in; use ERROR_LINE.
void writeErrorLine(const char* file, int line, const std::string& message);

#define ERROR_LINE(message) writeErrorLine(__FILE__, __LINE__, (message))
