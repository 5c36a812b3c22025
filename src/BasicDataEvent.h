#pragma once

#include "IEvent.h"

#include <utility>

/// An event that carries one payload. A reference payload is not owned; a
/// shared-pointer payload is shared for the event's lifetime.
template <typename T>
class BasicDataEvent : public IEvent
{
public:
    explicit BasicDataEvent(T data) : m_data(std::forward<T>(data)) {}

    T getData() const { return m_data; }

private:
    T m_data;
};
