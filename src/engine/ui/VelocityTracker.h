#pragma once

#include <deque>

#include "engine/core/Clock.h"
#include "engine/core/Geometry.h"

namespace engine {

/// Tells how fast a finger is going from its last few steps, however often the device reports them.
class VelocityTracker {
public:
    void reset() { m_steps.clear(); }
    void addStep(Point distance);

    /// In units a second; zero for a finger that has come to rest.
    Point velocity() const;

private:
    struct Step {
        Clock::Duration time;
        Point distance;
    };

    std::deque<Step> m_steps;
};

}
