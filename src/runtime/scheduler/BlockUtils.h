#pragma once

// What the steps that start something and then wait for it have in common. Each routine is a whole step:
//
//     Step blockLand(Script& script, const Args&) { return simpleBlockWait(script, land, hasLanded); }

#include <functional>
#include <string_view>

#include "runtime/model/StepFunction.h"

namespace runtime {

class Sprite;

/// The gate in front of the blocks of one kind of device.
class BlockUtils {
public:
    /// The font sizes that blocks can ask for.
    static constexpr double kMinFontSize = 0;
    static constexpr double kMaxFontSize = 200;

    constexpr explicit BlockUtils(std::string_view deviceKind) : m_sDeviceKind(deviceKind) {}

    std::string_view getDeviceKind() const { return m_sDeviceKind; }
    /// On this platform no kind can be used, unless all features are switched on.
    bool unsupported(const Script& script) const;

    static int allocateSoundChain(const Sprite&) { return 0; }

private:
    std::string_view m_sDeviceKind;
};

inline constexpr BlockUtils gJumpingSumoHW("jumping_sumo");
inline constexpr BlockUtils gMiniDroneHW("drone");

using WaitAction = std::function<void()>;
using WaitTest = std::function<bool()>;
using WaitStart = std::function<void(const BlockValue&)>;
/// In milliseconds.
using WaitDuration = std::function<double(const BlockValue&)>;

/// Starts, then waits until `isDone`.
Step simpleBlockWaitUnchecked(Script& script, const WaitAction& start, const WaitTest& isDone);
/// Starts with the value of socket 0, waits as long as `duration` says for that value, and calls `finished`, if any.
Step blockWaitUnchecked(Script& script, const Args& args, const WaitStart& start, const WaitDuration& duration,
                        const WaitAction& finished = {});
/// The same with socket 1.
Step blockWait2Unchecked(Script& script, const Args& args, const WaitStart& start, const WaitDuration& duration,
                         const WaitAction& finished = {});

// The same behind the gate of the drone, and of the Jumping Sumo: done at once where the device is unsupported.
Step simpleBlockWait(Script& script, const WaitAction& start, const WaitTest& isDone);
Step simpleJSBlockWait(Script& script, const WaitAction& start, const WaitTest& isDone);
Step blockWait(Script& script, const Args& args, const WaitStart& start, const WaitDuration& duration);
Step JSBlockWait(Script& script, const Args& args, const WaitStart& start, const WaitDuration& duration);

/// Moves at the actor's stored speed for the seconds in socket 0, calls `stop`, and gives the device a second to rest.
Step blockWaitAndSettle(Script& script, const Args& args, const std::function<void(int speed)>& start,
                        const WaitAction& stop);
Step blockJSWaitAndSettle(Script& script, const Args& args, const std::function<void(int speed, int turn)>& start,
                          const WaitAction& stop);

}
