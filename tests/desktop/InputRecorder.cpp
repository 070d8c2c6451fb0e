/*
 * Turns the input that reaches a layer into short strings, all appended through _note, so that a
 * test can compare a whole session with one list of texts.
 */
#include "tests/desktop/InputRecorder.h"

#include "engine/actions/Actions.h"

namespace test {

using namespace engine;

bool InputRecorder::init() {
    setTouchEnabled(true);
    setKeypadEnabled(true);
    setAccelerometerEnabled(true);
    return true;
}

void InputRecorder::onTouchesBegan(const Touches& touches) {
    _noteTouch("down", touches[0]);
    // The pick is a delayed action, so it comes only if frames run for 0.1 s; onTouchesEnded stops
    // it, and a shorter touch leaves no "pick".
    runAction(act::sequence(act::delay(0.1f), act::call(this, [this] { _note("pick"); })));
}

void InputRecorder::onTouchesEnded(const Touches& touches) {
    stopAllActions();
    _noteTouch("up", touches[0]);
}

void InputRecorder::perform(EditCommand command, bool selecting) {
    _note(editEvent(command, selecting));
}

bool InputRecorder::onWheelScroll(Point distance) {
    // A distance of exactly 0 counts as "content down", as a factor of exactly 1 counts as "zoom
    // out".
    _note(distance.y > 0 ? "content up" : "content down");
    return true;
}

bool InputRecorder::onWheelZoom(Point, float factor) {
    _note(factor > 1 ? "zoom in" : "zoom out");
    return true;
}

void InputRecorder::_noteTouch(std::string_view what, const Touch& touch) {
    _note(fmt::format("{} {} at {:.0f},{:.0f}", what, touch.getId(), touch.getLocation().x, touch.getLocation().y));
}

std::string editEvent(EditCommand command, bool selecting) {
    return fmt::format("edit {}{}", static_cast<int>(command), selecting ? " selecting" : "");
}

}
