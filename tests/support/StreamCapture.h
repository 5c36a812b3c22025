#pragma once

#include <ostream>
#include <sstream>
#include <string>

/// Redirects a stream into a buffer for as long as it lives.
class StreamCapture
{
public:
    explicit StreamCapture(std::ostream& stream);
    ~StreamCapture();
    StreamCapture(const StreamCapture&) = delete;
    StreamCapture& operator=(const StreamCapture&) = delete;

    /// Everything written since the capture began (or since the last clear()).
    std::string text() const;
    void clear();

private:
    std::ostream& m_stream;
    std::ostringstream m_buffer; // before m_previous: the constructor redirects into it
    std::streambuf* m_previous;
};

/// Captures sf::err(), where the game writes its log lines.
class ErrCapture : public StreamCapture
{
public:
    ErrCapture();
};

/// Counts the non-overlapping occurrences of needle in haystack.
int countOccurrences(const std::string& haystack, const std::string& needle);
