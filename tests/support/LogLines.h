#pragma once

#include <cctype>
#include <sstream>
#include <string>
#include <vector>

/// The lines of a captured log, without their ends. A prefixed error line of
/// the given source file ("<path>/<sourceFile> Line: <n> <message>") is
/// shortened to its message, so tests compare whole lines without line numbers.
inline std::vector<std::string> logLines(const std::string& text, const std::string& sourceFile)
{
    const std::string marker = sourceFile + " Line: ";
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        const std::size_t at = line.find(marker);
        const bool pathBefore = at != std::string::npos && (at == 0 || line[at - 1] == '/');
        if (pathBefore) {
            std::size_t digits = at + marker.size();
            const std::size_t firstDigit = digits;
            while (digits < line.size() && std::isdigit(static_cast<unsigned char>(line[digits])))
                ++digits;
            if (digits > firstDigit && digits < line.size() && line[digits] == ' ')
                line = line.substr(digits + 1);
        }
        lines.push_back(line);
    }
    return lines;
}
