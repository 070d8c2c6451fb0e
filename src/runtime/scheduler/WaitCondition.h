#pragma once

// Deadlines, for a waiting step to keep as its data.

namespace runtime {

/// A moment on the app's clock.
class WaitCondition {
public:
    explicit WaitCondition(double milliseconds);
    /// Stretched by the runtime's time scale.
    static WaitCondition afterScaledSeconds(double seconds);

    bool isSatisfied() const;

private:
    double m_fDeadline;
};

/// The time that a device moves for, and then some more for it to come to rest.
class WaitAndSettleCondition {
public:
    enum class Phase { Moving, StartsSettling, Settling, Done };

    WaitAndSettleCondition(double seconds, double settleMilliseconds);

    /// `StartsSettling` is given at most once.
    Phase getState();

private:
    WaitCondition m_moveEnd;
    WaitCondition m_settleEnd;
    bool m_bSettleReported = false;
};

}
