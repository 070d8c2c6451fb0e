#pragma once

#include "desktop/java/Courier.h"
#include "engine/java/JavaValue.h"

namespace desktop {

/// Reports views and events to the configured tracker, and to nothing else. What cannot be sent at once is dropped.
class Tracker {
public:
    explicit Tracker(const Device& device) : m_courier(device) {}

    void logView(const std::string& name);
    void logEventWithArgs(const std::string& name, const engine::java::Map& args);

private:
    void _send(const engine::java::Map& fields);

    Courier m_courier;  // its own, so that a slow tracker never holds up a sign-in
};

}
