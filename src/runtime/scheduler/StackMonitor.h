#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>

#include "runtime/scheduler/TimeLimit.h"

namespace runtime {

/// Lives for the length of one reporter call. Such calls nest on the native stack and cannot yield, so their depth
/// is limited, and all of them share the time of the outermost.
class StackMonitor {
public:
    StackMonitor() {
        if (m_iValueControllCallStackSize++ > 0) return;
        s_timeLimit.emplace();
        s_iStackStart = _stackPosition();
    }
    StackMonitor(const StackMonitor&) = delete;
    StackMonitor& operator=(const StackMonitor&) = delete;
    ~StackMonitor() { --m_iValueControllCallStackSize; }

    static void setStackSize(unsigned calls) { m_iMaxStackSize = calls; }
    /// How many calls are under way, this one among them.
    static unsigned depth() { return m_iValueControllCallStackSize; }

    bool exceedsStackSize() const {
        const intptr_t used = s_iStackStart - _stackPosition();
        return m_iValueControllCallStackSize > m_iMaxStackSize || used > kMaxStackBytes;
    }
    /// The outermost monitor starts it.
    TimeLimit& timeLimit() const {
        if (!s_timeLimit) throw std::logic_error("no time limit was started");
        return *s_timeLimit;
    }

private:
    /// Each call can sit at the bottom of an expression a thousand deep, so counting calls is not enough.
    static constexpr intptr_t kMaxStackBytes = 2 << 20;

    static intptr_t _stackPosition() { return reinterpret_cast<intptr_t>(__builtin_frame_address(0)); }

    static inline unsigned m_iValueControllCallStackSize = 0;
    static inline unsigned m_iMaxStackSize = 128;
    static inline intptr_t s_iStackStart = 0;
    static inline std::optional<TimeLimit> s_timeLimit;
};

}
