/*
 * Sorts SDL's keyboard events among three receivers: text and edit commands go to TextInput, app
 * keys to KeyDispatcher, and held arrow keys to the accelerometer. A key press belongs to the
 * input method while it composes, then to an edit shortcut if a field is active, and otherwise to
 * the app. Held keys are noted as they go down and read when the tilt is sampled. TextInput in
 * turn calls back here for text input, the caret and the clipboard.
 */
#include "desktop/host/input/KeyboardInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "desktop/host/Handle.h"
#include "desktop/host/SdlView.h"
#include "engine/input/Accelerometer.h"
#include "engine/input/KeyDispatcher.h"
#include "engine/scene/Director.h"

namespace desktop {
namespace {

using engine::EditCommand;
using engine::Key;
using engine::Point;
using engine::TextInput;

/// In g. The device leans by so much a frame, so that games see a movement and not a jolt.
constexpr float kFullTilt = 0.7f;
// From level to full tilt takes about seven frames, from one side to the other about twice that.
constexpr float kTiltPerFrame = 0.1f;

constexpr std::pair<SDL_Keycode, Point> kTiltKeys[] = {
    {SDLK_LEFT, {-1, 0}},
    {SDLK_RIGHT, {1, 0}},
    {SDLK_UP, {0, 1}},
    {SDLK_DOWN, {0, -1}},
};

constexpr std::pair<SDL_Keycode, Key> kAppKeys[] = {
    {SDLK_ESCAPE, Key::Back},    {SDLK_AC_BACK, Key::Back},     {SDLK_TAB, Key::Tab},   {SDLK_RETURN, Key::Enter},
    {SDLK_KP_ENTER, Key::Enter}, {SDLK_APPLICATION, Key::Menu}, {SDLK_MENU, Key::Menu},
};

struct Shortcut {
    SDL_Keycode key;
    int modifier;
    EditCommand command;
};

/// The first that fits counts.
constexpr Shortcut kShortcuts[] = {
    {SDLK_a, KMOD_CTRL, EditCommand::SelectAll},     {SDLK_c, KMOD_CTRL, EditCommand::Copy},
    {SDLK_x, KMOD_CTRL, EditCommand::Cut},           {SDLK_v, KMOD_CTRL, EditCommand::Paste},
    {SDLK_INSERT, KMOD_SHIFT, EditCommand::Paste},   {SDLK_LEFT, KMOD_CTRL, EditCommand::WordLeft},
    {SDLK_RIGHT, KMOD_CTRL, EditCommand::WordRight}, {SDLK_LEFT, KMOD_NONE, EditCommand::Left},
    {SDLK_RIGHT, KMOD_NONE, EditCommand::Right},     {SDLK_HOME, KMOD_NONE, EditCommand::Home},
    {SDLK_UP, KMOD_NONE, EditCommand::Home},         {SDLK_END, KMOD_NONE, EditCommand::End},
    {SDLK_DOWN, KMOD_NONE, EditCommand::End},        {SDLK_BACKSPACE, KMOD_NONE, EditCommand::Backspace},
    {SDLK_DELETE, KMOD_NONE, EditCommand::Delete},
};

bool performShortcut(const SDL_Keysym& pressed) {
    const auto* shortcut = std::ranges::find_if(kShortcuts, [&](const Shortcut& candidate) {
        // KMOD_CTRL and KMOD_SHIFT cover the left and the right key, so either will do. An entry
        // with KMOD_NONE fits whatever modifiers are down, which is why Ctrl+Left must stand
        // before plain Left in the table.
        return candidate.key == pressed.sym && (candidate.modifier == KMOD_NONE || (pressed.mod & candidate.modifier));
    });
    if (shortcut == std::end(kShortcuts)) return false;
    TextInput::sharedInstance()->perform(shortcut->command, pressed.mod & KMOD_SHIFT);
    return true;
}

}

KeyboardInput::KeyboardInput(SdlView& view) : m_view(view) {
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    // SDL may start with text input on; it stays off until a field asks for it.
    SDL_StopTextInput();
    TextInput::sharedInstance()->setHost(this);
}

KeyboardInput::~KeyboardInput() {
    // TextInput must not keep a pointer to a host that is gone.
    TextInput::sharedInstance()->setHost(nullptr);
}

void KeyboardInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_KEYDOWN: _keyDown(event.key); break;
        case SDL_KEYUP: m_heldKeys.erase(event.key.keysym.sym); break;
        case SDL_TEXTEDITING: _compose(event.edit.text); break;
        // The receiver owns the text of this event. The handle frees it at the end of the
        // statement, after _compose has used it.
        case SDL_TEXTEDITING_EXT: _compose(Handle<char, SDL_free>(event.editExt.text).get()); break;
        case SDL_TEXTINPUT:
            m_bComposing = false;
            TextInput::sharedInstance()->insertText(event.text.text);
            break;
        default: break;
    }
}

void KeyboardInput::sampleTilt() {
    Point direction;
    for (const auto& [key, lean] : kTiltKeys)
        if (m_heldKeys.contains(key)) direction += lean;

    // Normalized, so that two arrows lean no further than one: each axis then gets about 0.5 and
    // not 0.7.
    const Point wanted = direction.normalized() * kFullTilt;
    // The last step lands on the wanted tilt instead of passing it and swinging back and forth.
    m_tilt =
        m_tilt.distance(wanted) <= kTiltPerFrame ? wanted : m_tilt + (wanted - m_tilt).normalized() * kTiltPerFrame;
    // Completes the vector to a length of 1 g: at a full tilt of 0.7, z is about -0.71. The tilt
    // stays within 0.7, so the root is of a positive number.
    engine::Accelerometer::sharedInstance()->dispatch({m_tilt.x, m_tilt.y, -std::sqrt(1 - m_tilt.dot(m_tilt))});
}

void KeyboardInput::startTextInput(const engine::KeyboardOptions&) {
    SDL_StartTextInput();
}

void KeyboardInput::stopTextInput() {
    m_bComposing = false;
    SDL_StopTextInput();
}

void KeyboardInput::setCaretRect(const engine::Rect& rect) {
    const auto inWindow = [&](Point world) {
        return m_view.viewToFrame(engine::Director::sharedInstance()->worldToView(world)) / m_view.getPixelDensity();
    };
    // World y points up and window y down, so the top left corner takes the largest y. Frame
    // pixels are divided by the density, as SDL wants window units: pixel 300 at density 2 is 150.
    const Point topLeft = inWindow({rect.minX(), rect.maxY()});
    const Point extent = inWindow({rect.maxX(), rect.minY()}) - topLeft;
    const SDL_Rect area{static_cast<int>(topLeft.x), static_cast<int>(topLeft.y), static_cast<int>(extent.x),
                        static_cast<int>(extent.y)};
    SDL_SetTextInputRect(&area);
}

std::string KeyboardInput::getClipboardText() {
    const Handle<char, SDL_free> text(SDL_GetClipboardText());
    return text ? text.get() : "";
}

void KeyboardInput::setClipboardText(std::string_view text) {
    // A string_view need not end in a null, which SDL relies on, hence the copy.
    SDL_SetClipboardText(std::string(text).c_str());
}

void KeyboardInput::_keyDown(const SDL_KeyboardEvent& event) {
    if (m_bComposing) return;  // the keys are the input method's
    // Comes before the check for repeats, so a held Backspace goes on deleting. An arrow key taken
    // here is not noted as held and does not tilt; Escape fits no shortcut and still reaches the
    // app.
    if (TextInput::sharedInstance()->isActive() && performShortcut(event.keysym)) return;
    if (event.repeat || (event.keysym.mod & KMOD_ALT)) return;

    m_heldKeys.insert(event.keysym.sym);
    for (const auto& [code, key] : kAppKeys)
        if (code == event.keysym.sym) engine::KeyDispatcher::sharedInstance()->dispatch(key);
}

void KeyboardInput::_compose(std::string_view text) {
    if (text.empty() && !m_bComposing) return;
    // Without an active field no composition is noted, otherwise _keyDown would go on dropping the
    // app's keys.
    m_bComposing = !text.empty() && TextInput::sharedInstance()->isActive();
    TextInput::sharedInstance()->setComposition(text);
}

}
