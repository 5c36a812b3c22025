/*
 * Swaps a stream's buffer for an owned string buffer and swaps the old one back on destruction.
 */
#include "StreamCapture.h"

#include <SFML/System/Err.hpp>

StreamCapture::StreamCapture(std::ostream& stream)
    : m_stream(stream), m_previous(stream.rdbuf(m_buffer.rdbuf()))
{
}

StreamCapture::~StreamCapture()
{
    m_stream.rdbuf(m_previous);
}

std::string StreamCapture::text() const
{
    return m_buffer.str();
}

void StreamCapture::clear()
{
    m_buffer.str(std::string());
}

ErrCapture::ErrCapture() : StreamCapture(sf::err())
{
}

int countOccurrences(const std::string& haystack, const std::string& needle)
{
    // An empty needle would be found at every position without advancing, so it counts as zero.
    if (needle.empty())
        return 0;
    int count = 0;
    // Each search resumes past the previous match, so "aaa" holds "aa" once.
    for (std::size_t at = haystack.find(needle); at != std::string::npos;
         at = haystack.find(needle, at + needle.size()))
        ++count;
    return count;
}
