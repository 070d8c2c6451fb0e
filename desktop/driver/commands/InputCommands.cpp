// Fingers, keys, the wheel and tilting.

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "desktop/driver/Command.h"
#include "desktop/driver/Driver.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/TextInput.h"
#include "engine/input/Wheel.h"

namespace desktop {
namespace {

using engine::EditCommand;
using engine::Key;

// These go to the robot whether or not a field is being edited. pressKey looks here first, so a
// name listed in both maps would never reach the field.
const std::map<std::string_view, Key> kKeys{
    {"back", Key::Back},
    {"menu", Key::Menu},
    {"tab", Key::Tab},
    {"enter", Key::Enter},
};

const std::map<std::string_view, EditCommand> kEditKeys{
    {"backspace", EditCommand::Backspace},  {"delete", EditCommand::Delete}, {"left", EditCommand::Left},
    {"right", EditCommand::Right},          {"home", EditCommand::Home},     {"end", EditCommand::End},
    {"select-all", EditCommand::SelectAll}, {"copy", EditCommand::Copy},     {"cut", EditCommand::Cut},
    {"paste", EditCommand::Paste},
};

// App keys work at any time, while edit keys need an active field. An unknown name is refused
// before the field is looked at, so a misspelt key is reported as such even when nothing is being
// edited.
void pressKey(Call& call) {
    const std::string& name = call.args[0];
    if (kKeys.contains(name)) return call.robot.key(kKeys.at(name));
    if (!kEditKeys.contains(name)) throw AutomationError(fmt::format("unknown key \"{}\"", name));

    auto* input = engine::TextInput::sharedInstance();
    if (!input->isActive()) throw AutomationError("no field is being edited");
    input->perform(kEditKeys.at(name));
    call.robot.frames();
}

// An optional finger number that falls back to finger 0. For "press OK" there is one argument, so
// index 1 is past the end and the answer is 0; for "press OK 2" it is 2.
int fingerAt(const Call& call, size_t index) {
    return index < call.args.size() ? call.count(index) : 0;
}

void turnWheel(Call& call) {
    const engine::Point notches(0, call.number(1));
    // The wheel turns at the middle of the part that can be seen, not of the whole box, which may
    // be partly covered or off the screen.
    if (!engine::dispatchWheelScroll(call.robot.wait(call.args[0]).visiblePart.center(), notches))
        throw AutomationError("nothing scrolls there");
    call.robot.frames();
}

void zoom(Call& call) {
    const auto notches = static_cast<float>(call.number(1));
    if (!engine::dispatchWheelZoom(call.robot.wait(call.args[0]).visiblePart.center(), notches))
        throw AutomationError("nothing zooms there");
    call.robot.frames();
}

void tilt(Call& call) {
    const double x = call.number(0);
    const double y = call.number(1);
    // The third axis is worked out so that the vector is 1 g long: a tilt of 0.6 and 0 gives -0.8.
    // With 1 and 1 the rest would be -1, and the clamp to 0 keeps the square root from giving NaN.
    engine::Accelerometer::sharedInstance()->dispatch({x, y, -std::sqrt(std::max(0.0, 1 - x * x - y * y))});
    call.robot.frames();
}

/// A tap on whichever of several targets shows first, such as the one right answer among a question's choices.
void tapAny(Call& call) {
    // The targets are built once and outlive the wait, because shown points into this vector until
    // the tap.
    std::vector<Target> targets(call.args.begin(), call.args.end());
    const Target* shown = nullptr;
    call.robot.waitUntil(
        [&] {
            const auto found =
                std::ranges::find_if(targets, [&](const Target& target) { return call.robot.shows(target); });
            // When several targets show in the same frame, the one given first wins. The pointer
            // is set anew at each look, so it never keeps a target that has since gone.
            shown = found == targets.end() ? nullptr : &*found;
            return shown != nullptr;
        },
        fmt::format("one of \"{}\"", fmt::join(call.args, "\", \"")));
    call.robot.tap(*shown);
}

/// A child's double tap: the second finger goes down a fifth of a second after the first one let go, unless given.
void doubleTap(Call& call) {
    constexpr double kGapSeconds = 0.2;
    const double gap = call.args.size() > 1 ? call.number(1) : kGapSeconds;
    if (gap < 0) throw AutomationError("the gap between the taps cannot be negative");
    // Rounds to the nearest millisecond instead of cutting off: the default 0.2 gives 200, and
    // 0.0006 gives 1, not 0.
    call.robot.doubleTap(call.args[0], std::chrono::milliseconds(std::lround(gap * 1000)));
}

/// The second tap or key of a quick pair: the robot does not wait for the screen to take input.
void quickly(Call& call) {
    call.robot.setHurried(true);
    try {
        // The arguments are a whole command with its name first: "quickly tap OK" runs "tap OK".
        // The hurry is taken back on both ways out, since after a failed command it would
        // otherwise stay on for the commands that follow.
        call.driver.execute(call.args);
    } catch (...) {
        call.robot.setHurried(false);
        throw;
    }
    call.robot.setHurried(false);
}

const Commands kCommands{
    {"tap TARGET", "waits for the target and presses it", [](Call& call) { call.robot.tap(call.args[0]); }},
    {"double-tap TARGET [SECONDS]",
     "taps twice where the target is, the second time at once, SECONDS (0.2) after the first finger let go", doubleTap},
    {"tap-any TARGET...", "waits for one of the targets and presses the first that shows", tapAny},
    {"drag TARGET TARGET", "picks up, moves and lets go",
     [](Call& call) { call.robot.drag(call.args[0], call.args[1]); }},
    {"swipe TARGET TARGET", "a quick stroke that scrolls and flings",
     [](Call& call) { call.robot.swipe(call.args[0], call.args[1]); }},
    {"press TARGET [FINGER]", "puts a finger down",
     [](Call& call) { call.robot.press(call.args[0], fingerAt(call, 1)); }},
    {"move TARGET [FINGER]", "moves a finger", [](Call& call) { call.robot.moveTo(call.args[0], fingerAt(call, 1)); }},
    {"release [FINGER]", "lifts a finger", [](Call& call) { call.robot.release(fingerAt(call, 0)); }},
    {"type TEXT...", "types into the field that is being edited",
     [](Call& call) { call.robot.type(fmt::format("{}", fmt::join(call.args, " "))); }},
    {"key NAME",
     "back, menu, tab or enter; in a field also backspace, delete, left, right, home, end, select-all, "
     "copy, cut or paste",
     pressKey},
    {"quickly COMMAND...", "runs a tap, a key or another gesture at once, without waiting for the screen to settle",
     quickly},
    {"wheel TARGET NOTCHES", "turns the wheel; negative scrolls down", turnWheel},
    {"zoom TARGET NOTCHES", "pinches; positive zooms in", zoom},
    {"tilt X Y", "tilts the device, in g", tilt},
};

}
}
