/*
 * Turns the blocks of a script into calls on CppJumpingSumo, the robot's static interface.
 * Settings and single commands first ask shut whether the robot can be used, and are done without
 * effect if not. Moves and timed actions go through the wait helpers of BlockUtils, which get the
 * call that starts the action together with either the stop call or a duration. Speed and turn for
 * free driving are kept in the actor's variables: the set blocks only store them, and
 * blockJumpingSumoStart reads them and sends them to the robot.
 */
#include "runtime/blocks/devices/JumpingSumoBlocks.h"

#include <algorithm>
#include <numbers>

#include "devices/CppJumpingSumo.h"
#include "runtime/blocks/StepSupport.h"
#include "runtime/model/Sound.h"
#include "runtime/scheduler/BlockUtils.h"

namespace runtime {

using data::CppJumpingSumo;

namespace {

// Bounds speed and turn alike, in both directions: -100 to 100.
constexpr int kMaxDrive = 100;
constexpr int kMaxVolume = 100;
// One length for each action run by act and for the jump, whatever was chosen.
constexpr double kActionMilliseconds = 2500;
// Used by blockJumpingSumoStart only while the actor has no stored speed; a stored 0 stays 0.
constexpr int kDefaultSpeed = 50;

// Pairs the text a block's socket gives with the code the robot's interface takes. The text is a
// view, so it has to point at something that lasts, as the string literals of the tables do.
template <class Code>
struct Choice {
    std::string_view text;
    Code code;
};

// clang-format off
constexpr Choice<data::JumpingSumoPositionType> s2Position[] = {
    {"balancing", data::JumpingSumoPositionType::Balancing},
    {"ready to jump", data::JumpingSumoPositionType::ReadyToJump},
    {"ready to kick", data::JumpingSumoPositionType::ReadyToKick},
};

// "stop" is a choice like the others, so it too takes the 2500 ms of act.
constexpr Choice<data::JumpingSumoAnimation> s2Animation[] = {
    {"stop", data::JumpingSumoAnimation::Stop},
    {"spin", data::JumpingSumoAnimation::Spin},
    {"tap", data::JumpingSumoAnimation::Tap},
    {"slow shake", data::JumpingSumoAnimation::SlowShake},
    {"metronome", data::JumpingSumoAnimation::Metronome},
    {"wave", data::JumpingSumoAnimation::Wave},
    {"spin jump", data::JumpingSumoAnimation::SpinJump},
    {"spin to posture", data::JumpingSumoAnimation::SpinToPosture},
    {"spiral", data::JumpingSumoAnimation::Spiral},
    {"slalom", data::JumpingSumoAnimation::Slalom},
};

// Used without act: choosing a theme is a setting and gets no waiting time.
constexpr Choice<data::JumpingSumoAudioThemeType> s2AudioTheme[] = {
    {"default", data::JumpingSumoAudioThemeType::Default},
    {"robot", data::JumpingSumoAudioThemeType::Robot},
    {"insect", data::JumpingSumoAudioThemeType::Insect},
    {"monster", data::JumpingSumoAudioThemeType::Monster},
};

constexpr Choice<data::CommonAnimation> s2HeadlightAnimation[] = {
    {"flash", data::CommonAnimation::Flash},
    {"blink", data::CommonAnimation::Blink},
    {"oscillate", data::CommonAnimation::Oscillate},
};
// clang-format on

/// The first choice when the text is none of them.
template <class Code, size_t Count>
Code lookUp(const Choice<Code> (&choices)[Count], std::string_view text) {
    // The match is exact, case included: "spin" finds Spin, "Spin" finds nothing. The fallback is
    // Code{}, the enum's zero value, so reordering a table does not change it.
    const auto found = std::ranges::find(choices, text, &Choice<Code>::text);
    return found == std::end(choices) ? Code{} : found->code;
}

// True when the robot cannot be used from this script. Callers then return Step::Done, or nil for
// a reporter, so the script runs on without touching the robot.
bool shut(const Script& script) {
    return gJumpingSumoHW.unsupported(script);
}

// The fallback stands in only for a variable the actor has never been given; any value found is
// read as an integer, 0 included.
int stored(const Script& script, const Name& variable, int fallback) {
    const BlockValue* value = actorOf(script).getVariables().find(variable);
    return value ? value->getInteger() : fallback;
}

/// Stores socket 0, made to fit -100 to 100, in one of the actor's drive settings.
Step storeDrive(Script& script, const Args& args, const Name& variable) {
    // Tested before storing, so where the robot cannot be used the actor's variables stay as they
    // were.
    if (shut(script)) return Step::Done;
    // A socket of 150 is stored as 100, and -150 as -100.
    const int value = std::clamp(args.integer(0), -kMaxDrive, kMaxDrive);
    actorOf(script).getVariables().set(variable, value);
    return Step::Done;
}

/// Turns by the degrees of socket 0; a left turn is a negative offset.
Step turn(Script& script, const Args& args, double halfTurn) {
    if (shut(script)) return Step::Done;
    const double degrees = args.number(0);
    // Converts degrees to radians, with the sign of halfTurn giving the direction: 90 with 180
    // gives about 1.57, 90 with -180 about -1.57. Nothing is clamped or wrapped, so 720 gives
    // about 12.57, and a negative angle turns the other way.
    CppJumpingSumo::addCapOffset(static_cast<float>(degrees * std::numbers::pi / halfTurn));
    return Step::Done;
}

/// Starts the action that socket 0 chooses, and gives the robot time for it.
template <class Code, size_t Count>
Step act(Script& script, const Args& args, const Choice<Code> (&choices)[Count], void (*action)(Code)) {
    // The table is captured by reference, which holds even if the helper keeps the lambda, since
    // the tables passed in last as long as the program. Code is deduced from both table and
    // action, so pairing a table with an action of another enum does not compile.
    return JSBlockWait(
        script, args, [&choices, action](const BlockValue& choice) { action(lookUp(choices, choice.getString())); },
        [](const BlockValue&) { return kActionMilliseconds; });
}

// The keys shared by the set blocks and the start block. The values belong to the actor, so
// scripts of one actor share them and another actor has its own.
constexpr std::string_view kSpeed = "hardware_jumping_sumo_speed";
constexpr std::string_view kTurn = "hardware_jumping_sumo_turn";

}

// Leaves the stored speed and turn alone, so a later start block drives with them again.
Step blockJumpingSumoStop(Script& script, const Args&) {
    if (!shut(script)) CppJumpingSumo::stop();
    return Step::Done;
}

Step blockJumpingSumoEmergency(Script& script, const Args&) {
    if (!shut(script)) CppJumpingSumo::emergency();
    return Step::Done;
}

// The helper hands over two numbers, but forward takes only a speed, so the lambda drops the
// second. The robot's stop is passed along as the call that ends the move.
Step blockJumpingSumoForward(Script& script, const Args& args) {
    return blockJSWaitAndSettle(
        script, args, [](int speed, int) { CppJumpingSumo::forward(speed); }, CppJumpingSumo::stop);
}

Step blockJumpingSumoBackward(Script& script, const Args& args) {
    return blockJSWaitAndSettle(
        script, args, [](int speed, int) { CppJumpingSumo::backward(speed); }, CppJumpingSumo::stop);
}

// PCMD takes both numbers, so it is passed as it is, without a lambda.
Step blockJumpingSumoMove(Script& script, const Args& args) {
    return blockJSWaitAndSettle(script, args, CppJumpingSumo::PCMD, CppJumpingSumo::stop);
}

Step blockJumpingSumoTurnCW(Script& script, const Args& args) {
    return turn(script, args, 180);
}

Step blockJumpingSumoTurnCCW(Script& script, const Args& args) {
    return turn(script, args, -180);
}

Step blockJumpingSumoSetSpeed(Script& script, const Args& args) {
    return storeDrive(script, args, kSpeed);
}

Step blockJumpingSumoSetTurn(Script& script, const Args& args) {
    return storeDrive(script, args, kTurn);
}

// Sends the stored drive settings and is done, passing no stop call, unlike the forward and
// backward blocks. An actor that has set neither value sends PCMD(50, 0). A set block run
// afterwards changes the drive only once this block runs again.
Step blockJumpingSumoStart(Script& script, const Args&) {
    if (shut(script)) return Step::Done;
    // Clamped again on reading, so PCMD gets -100 to 100 whatever the variables hold.
    const int speed = std::clamp(stored(script, kSpeed, kDefaultSpeed), -kMaxDrive, kMaxDrive);
    const int rate = std::clamp(stored(script, kTurn, 0), -kMaxDrive, kMaxDrive);
    CppJumpingSumo::PCMD(speed, rate);
    return Step::Done;
}

Step blockJumpingSumoPose(Script& script, const Args& args) {
    return act(script, args, s2Position, CppJumpingSumo::position);
}

Step blockJumpingSumoAnimation(Script& script, const Args& args) {
    return act(script, args, s2Animation, CppJumpingSumo::performAnimation);
}

Step blockJumpingSumoJump(Script& script, const Args& args) {
    return JSBlockWait(
        script, args,
        [](const BlockValue& kind) {
            // Only the exact text "high" gives a high jump; any other text, an empty one included,
            // gives a long one.
            CppJumpingSumo::jump(kind.getString() == "high" ? data::JumpType::High : data::JumpType::Long);
        },
        [](const BlockValue&) { return kActionMilliseconds; });
}

Step blockJumpingSumoSetVolume(Script& script, const Args& args) {
    if (shut(script)) return Step::Done;
    // Volume has no negative side, unlike the drive settings: -5 becomes 0 and 130 becomes 100.
    CppJumpingSumo::setVolume(std::clamp(args.integer(0), 0, kMaxVolume));
    return Step::Done;
}

Step blockJumpingSumoSetAudioTheme(Script& script, const Args& args) {
    if (shut(script)) return Step::Done;
    CppJumpingSumo::setAudioTheme(lookUp(s2AudioTheme, args.text(0)));
    return Step::Done;
}

Step blockJumpingSumoEnableMediaStreaming(Script& script, const Args& args) {
    if (shut(script)) return Step::Done;
    CppJumpingSumo::enableMediaStreaming(args.boolean(0));
    return Step::Done;
}

BlockValue valueJumpingSumoIntensity(Script& script, const Args&) {
    // Where the robot cannot be used it gives no reading, which is nil like any reporter without an answer.
    if (shut(script)) return {};
    // Scales a reading so that 255 becomes 100. The product is a double and the cast drops the
    // fraction: 128 gives 50.2 and so 50, 254 gives 99.6 and so 99.
    return static_cast<int>(CppJumpingSumo::getIntensity() * 100.0 / 255);
}

// Takes the same path as blockJumpingSumoTurnCW, so its socket is in degrees too, not radians.
Step blockJumpingSumoAddCapOffset(Script& script, const Args& args) {
    return turn(script, args, 180);
}

Step blockJumpingSumoPlaySound(Script& script, const Args& args) {
    if (shut(script)) return Step::Done;
    const Sound* sound = actorOf(script).getSoundByName(args.text(0));
    // An unknown name gives no sound and is passed over silently, as is a sound that is already
    // playing.
    if (sound && !sound->isPlaying()) CppJumpingSumo::playSound(sound->getAbsolutePath());
    return Step::Done;
}

// Sends a CommonAnimation, not a JumpingSumoAnimation, so the names of the robot's own animations
// are not found in its table.
Step blockJumpingSumoHeadlights(Script& script, const Args& args) {
    return act(script, args, s2HeadlightAnimation, CppJumpingSumo::sendLightsAnimation);
}

}
