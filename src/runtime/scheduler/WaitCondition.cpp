/*
 * Turns durations into absolute deadlines in milliseconds on `Utils::now()`, which a waiting step
 * can poll without counting time itself. The settling wait is made of two such deadlines, both
 * counted from its construction.
 */
#include "runtime/scheduler/WaitCondition.h"

#include <utility>

#include "runtime/scheduler/Runtime.h"
#include "util/Time.h"

namespace runtime {

namespace {

constexpr double kMillisecondsPerSecond = 1000;

}

WaitCondition::WaitCondition(double milliseconds) : m_fDeadline(Utils::now() + milliseconds) {}

WaitCondition WaitCondition::afterScaledSeconds(double seconds) {
    return WaitCondition(seconds * kMillisecondsPerSecond * Runtime::sharedInstance()->getTimeScale());
}

bool WaitCondition::isSatisfied() const {
    return !(Utils::now() < m_fDeadline);  // so that a NaN ends the wait
}

WaitAndSettleCondition::WaitAndSettleCondition(double seconds, double settleMilliseconds)
    : m_moveEnd(seconds * kMillisecondsPerSecond), m_settleEnd(seconds * kMillisecondsPerSecond + settleMilliseconds) {}

WaitAndSettleCondition::Phase WaitAndSettleCondition::getState() {
    // The later deadline goes first, so a late poll can skip phases: for 2 s and 500 ms, polls at
    // 1900 and 2600 ms give `Moving` and then `Done`, with no `StartsSettling`.
    if (m_settleEnd.isSatisfied()) return Phase::Done;
    if (!m_moveEnd.isSatisfied()) return Phase::Moving;
    return std::exchange(m_bSettleReported, true) ? Phase::Settling : Phase::StartsSettling;
}

}
