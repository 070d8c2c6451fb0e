/*
 * Builds steps that are called again and again until they report that they are done. The first
 * call starts the action and leaves a wait condition in the script's data; later calls find it
 * there and only check it. The simplest form stores nothing and relies on the script's first-call
 * flag instead. The gated forms ask about the device before anything else, so an unsupported block
 * neither starts nor evaluates its socket.
 */
#include "runtime/scheduler/BlockUtils.h"

#include <algorithm>

#include "platform/Settings.h"
#include "runtime/model/Sprite.h"
#include "runtime/scheduler/Args.h"
#include "runtime/scheduler/Script.h"
#include "runtime/scheduler/WaitCondition.h"

namespace runtime {

namespace {

constexpr double kSettleMilliseconds = 1000;
constexpr double kMaxDriveSeconds = 100;
constexpr int kDefaultSpeed = 50;
constexpr int kMaxSpeed = 100;

// Reads a variable of the script's own sprite. The fallback serves only when the variable is
// missing; one that exists is converted, whatever it holds.
int storedInteger(const Script& script, const Name& variable, int fallback) {
    const BlockValue* value = script.getSprite()->getVariables().find(variable);
    return value ? value->getInteger() : fallback;
}

Step waitWithSocket(Script& script, const Args& args, int socket, const WaitStart& start, const WaitDuration& duration,
                    const WaitAction& finished) {
    const auto* condition = script.getData<WaitCondition>();
    // No condition yet means that this is the first call. The socket is evaluated only here, so
    // its code runs once and the start and the duration see the same value.
    if (!condition) {
        const BlockValue value = args.value(socket);
        start(value);
        script.setData(WaitCondition(duration(value)));
        return Step::Wait;
    }
    if (!condition->isSatisfied()) return Step::Wait;
    // Reached once, since the step ends with this call.
    if (finished) finished();
    return Step::DoneAndYield;
}

Step beginMove(Script& script, double seconds) {
    script.setData(WaitAndSettleCondition(seconds, kSettleMilliseconds));
    return Step::Wait;
}

Step continueMove(WaitAndSettleCondition& move, const WaitAction& stop) {
    const auto phase = move.getState();
    // The device is stopped when the move's time is up, but the step keeps waiting through the
    // settling time, so that the next block doesn't begin at once.
    if (phase == WaitAndSettleCondition::Phase::StartsSettling) stop();
    return phase == WaitAndSettleCondition::Phase::Done ? Step::DoneAndYield : Step::Wait;
}

}

bool BlockUtils::unsupported(const Script&) const {
    return !platform::Settings::current().allFeatures;
}

Step simpleBlockWaitUnchecked(Script& script, const WaitAction& start, const WaitTest& isDone) {
    // The test isn't asked in the call that starts the action, so even an action that is done
    // immediately takes a second call.
    if (!script.isFirstCall()) return isDone() ? Step::DoneAndYield : Step::Wait;
    start();
    return Step::Wait;
}

Step blockWaitUnchecked(Script& script, const Args& args, const WaitStart& start, const WaitDuration& duration,
                        const WaitAction& finished) {
    return waitWithSocket(script, args, 0, start, duration, finished);
}

Step blockWait2Unchecked(Script& script, const Args& args, const WaitStart& start, const WaitDuration& duration,
                         const WaitAction& finished) {
    return waitWithSocket(script, args, 1, start, duration, finished);
}

Step simpleBlockWait(Script& script, const WaitAction& start, const WaitTest& isDone) {
    // The gate is asked at every call, also while waiting. Behind a closed gate the step is done
    // without yielding.
    return gMiniDroneHW.unsupported(script) ? Step::Done : simpleBlockWaitUnchecked(script, start, isDone);
}

Step simpleJSBlockWait(Script& script, const WaitAction& start, const WaitTest& isDone) {
    return gJumpingSumoHW.unsupported(script) ? Step::Done : simpleBlockWaitUnchecked(script, start, isDone);
}

Step blockWait(Script& script, const Args& args, const WaitStart& start, const WaitDuration& duration) {
    return gMiniDroneHW.unsupported(script) ? Step::Done : blockWaitUnchecked(script, args, start, duration);
}

Step JSBlockWait(Script& script, const Args& args, const WaitStart& start, const WaitDuration& duration) {
    return gJumpingSumoHW.unsupported(script) ? Step::Done : blockWaitUnchecked(script, args, start, duration);
}

Step blockWaitAndSettle(Script& script, const Args& args, const std::function<void(int)>& start,
                        const WaitAction& stop) {
    if (gMiniDroneHW.unsupported(script)) return Step::Done;
    if (auto* move = script.getData<WaitAndSettleCondition>()) return continueMove(*move, stop);

    const double seconds = args.number(0);
    // Written this way round so that NaN is caught too. Zero, negative and NaN seconds end the
    // step before the device is started.
    if (!(seconds > 0)) return Step::DoneAndYield;
    // A stored speed of 250 becomes 100 and one of -20 becomes 0; without the variable it is 50.
    start(std::clamp(storedInteger(script, "hardware_drone_speed", kDefaultSpeed), 0, kMaxSpeed));
    return beginMove(script, seconds);
}

Step blockJSWaitAndSettle(Script& script, const Args& args, const std::function<void(int, int)>& start,
                          const WaitAction& stop) {
    if (gJumpingSumoHW.unsupported(script)) return Step::Done;
    if (auto* move = script.getData<WaitAndSettleCondition>()) return continueMove(*move, stop);

    const double seconds = args.number(0);
    start(storedInteger(script, "hardware_jumping_sumo_speed", kDefaultSpeed),
          storedInteger(script, "hardware_jumping_sumo_turn", 0));
    // 250 seconds are cut to 100, while zero, negative and NaN become 0. Such a move has been
    // started all the same, so it still needs the condition that leads to `stop`.
    return beginMove(script, seconds > 0 ? std::min(seconds, kMaxDriveSeconds) : 0);
}

}
