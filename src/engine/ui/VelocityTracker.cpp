#include "engine/ui/VelocityTracker.h"

namespace engine {

namespace {

constexpr std::chrono::milliseconds kMemory{100};
constexpr float kFrameSeconds = 1.f / 60;

}

void VelocityTracker::addStep(Point distance) {
    const Clock::Duration now = Clock::now();
    m_steps.push_back({now, distance});
    while (now - m_steps.front().time > kMemory) m_steps.pop_front();
}

Point VelocityTracker::velocity() const {
    const Clock::Duration now = Clock::now();
    if (m_steps.empty() || now - m_steps.back().time > kMemory) return {};

    const Clock::Duration since = m_steps.front().time;
    const float seconds = std::chrono::duration<float>(now - since).count();
    if (seconds < kFrameSeconds) return m_steps.back().distance / kFrameSeconds;

    Point distance;
    for (const Step& step : m_steps) {
        if (step.time > since) distance += step.distance;
    }
    return distance / seconds;
}

}
