#pragma once

#include <SDL_events.h>

#include <set>

#include "engine/core/Geometry.h"
#include "engine/input/TextInput.h"

namespace desktop {

class SdlView;

/// Turns the keyboard into the app's keys, into tilting, and into typing while a field is being edited. It is the
/// engine's link to input methods and the clipboard for as long as it lives.
class KeyboardInput final : public engine::TextInputHost {
public:
    explicit KeyboardInput(SdlView& view);
    KeyboardInput(const KeyboardInput&) = delete;
    ~KeyboardInput() override;

    void handle(const SDL_Event& event);
    /// Call before each frame: tells the accelerometer how the arrow keys tilt the device.
    void sampleTilt();

    void startTextInput(const engine::KeyboardOptions& options) override;
    void stopTextInput() override;
    void setCaretRect(const engine::Rect& rect) override;
    std::string getClipboardText() override;
    void setClipboardText(std::string_view text) override;
    bool hasPhysicalKeyboard() const override { return true; }

private:
    void _keyDown(const SDL_KeyboardEvent& event);
    void _compose(std::string_view text);

    SdlView& m_view;
    std::set<SDL_Keycode> m_heldKeys;
    engine::Point m_tilt;
    bool m_bComposing = false;
};

}
