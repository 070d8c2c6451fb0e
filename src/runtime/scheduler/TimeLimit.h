#pragma once

#include "engine/core/Clock.h"

namespace runtime {

/// The second of real time that a program gets before the app takes the frame back.
///
/// Reading the clock costs more than a step does, so all limits share a reading that `countStep` keeps fresh.
class TimeLimit {
public:
    static constexpr std::chrono::milliseconds kDuration{1000};

    TimeLimit() : m_deadline(readClock() + kDuration) {}

    static void countStep() {
        if (++s_iSteps % kStepsPerReading == 0) readClock();
    }
    /// As many steps at once, from code that counts its own.
    static void countSteps(unsigned steps) {
        const unsigned before = s_iSteps;
        s_iSteps += steps;
        if (before / kStepsPerReading != s_iSteps / kStepsPerReading) readClock();
    }
    static engine::Clock::Duration readClock() { return s_lastReading = engine::Clock::realTime(); }

    bool isOver() const { return s_lastReading >= m_deadline; }

    /// For a block that waits while its script cannot yield. A driven clock would stand still for ever, so it is
    /// moved on, and the time that passes there is taken off the limit.
    void waitInPlace() {
        if (!engine::Clock::isDriven()) return;
        engine::Clock::advance(kWaitTick);
        m_deadline -= kWaitTick;
    }

private:
    static constexpr unsigned kStepsPerReading = 256;
    static constexpr std::chrono::milliseconds kWaitTick{1};

    static inline unsigned s_iSteps = 0;
    static inline engine::Clock::Duration s_lastReading{};

    engine::Clock::Duration m_deadline;
};

}
