/*
 * Declares a layer that stands in for the app's screens in input tests: touches, keys, text and
 * the wheel become strings in one list, in the order in which they arrive. A test feeds input,
 * runs frames and then compares what take() hands over, which also empties the list for the next
 * step. Moves and tilt stay out of the list and only overwrite a field.
 */
#pragma once

#include <fmt/core.h>

#include <string>
#include <vector>

#include "engine/input/TextInput.h"
#include "engine/input/Wheel.h"
#include "engine/scene/Layer.h"

namespace test {

/// Notes all the input that reaches it. Like the editor, it "picks" once a touch has lasted 0.1 s.
class InputRecorder : public engine::Layer, public engine::TextReceiver, public engine::WheelHandler {
public:
    using Events = std::vector<std::string>;

    static InputRecorder* create() { return engine::create<InputRecorder>(); }
    bool init() override;

    /// The events since the last call.
    Events take() { return std::exchange(m_vEvents, {}); }
    // Until this is called the recorder is not attached as the text receiver, so arrow keys still
    // tilt instead of becoming edit commands.
    void startEditing() { engine::TextInput::sharedInstance()->attach(this, {}); }

    // Holds just the latest position, so a drag adds nothing between its "down" and "up".
    engine::Point lastMove;
    // Replaced by each sample; noting samples that come with the frames would swamp the list.
    engine::Acceleration tilt;

private:
    void onTouchesBegan(const engine::Touches& touches) override;
    void onTouchesMoved(const engine::Touches& touches) override { lastMove = touches[0].getLocation(); }
    void onTouchesEnded(const engine::Touches& touches) override;
    void onTouchesCancelled(const engine::Touches&) override { _note("cancel"); }

    void keyBackClicked() override { _note("back"); }
    void keyTabClicked() override { _note("tab"); }
    void keyEnterClicked() override { _note("enter"); }
    void didAccelerate(const engine::Acceleration& sample) override { tilt = sample; }

    void insertText(std::string_view text) override { _note(fmt::format("text {}", text)); }
    void setComposition(std::string_view text) override { _note(fmt::format("compose {}", text)); }
    void perform(engine::EditCommand command, bool selecting) override;

    engine::Rect getWheelArea() const override { return getWorldBoundingBox(); }
    bool onWheelScroll(engine::Point distance) override;
    bool onWheelZoom(engine::Point, float factor) override;

    void _note(std::string event) { m_vEvents.push_back(std::move(event)); }
    void _noteTouch(std::string_view what, const engine::Touch& touch);

    Events m_vEvents;
};

/// How the recorder notes an edit command.
std::string editEvent(engine::EditCommand command, bool selecting = false);

}
