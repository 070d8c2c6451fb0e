#pragma once

#include <string>
#include <string_view>

#include "engine/core/Geometry.h"
#include "engine/core/WeakRef.h"

namespace engine {

enum class InputMode { Any, EmailAddress, Numeric, PhoneNumber, Url, Decimal, SingleLine };
enum class InputFlag { Password, Sensitive, None };
enum class ReturnType { Default, Done, Send, Search, Go };

/// What a field would like of an on-screen keyboard.
struct KeyboardOptions {
    InputMode mode = InputMode::SingleLine;
    InputFlag flag = InputFlag::None;
    ReturnType returnType = ReturnType::Default;
};

enum class EditCommand {
    Left,
    Right,
    WordLeft,
    WordRight,
    Home,
    End,
    Backspace,
    Delete,
    SelectAll,
    Copy,
    Cut,
    Paste,
    Confirm,  ///< the return key
    Leave,    ///< end the editing without confirming
};

/// The host's side of text input: its keyboard, input method and clipboard. The engine draws the text.
class TextInputHost {
public:
    virtual ~TextInputHost() = default;

    virtual void startTextInput(const KeyboardOptions& options) = 0;
    virtual void stopTextInput() = 0;
    /// Where the caret is in world space, so that an input method can show its candidates there.
    virtual void setCaretRect(const Rect& rect) = 0;

    virtual std::string getClipboardText() = 0;
    virtual void setClipboardText(std::string_view text) = 0;
    /// A keyboard that is always there, so a field may take the keys before it is tapped.
    virtual bool hasPhysicalKeyboard() const { return false; }
};

/// The side of a field that is being edited.
class TextReceiver {
public:
    virtual ~TextReceiver() = default;

    virtual void insertText(std::string_view text) = 0;
    virtual void setComposition(std::string_view text) = 0;
    virtual void perform(EditCommand command, bool selecting) = 0;
};

/// Connects the host's keyboard to the one field that is being edited. Works without a host, too.
class TextInput {
public:
    static TextInput* sharedInstance();

    // For the host. With no field being edited, input is dropped.

    /// `host` must stay until it is replaced; null for none.
    void setHost(TextInputHost* host) { m_pHost = host; }
    /// Whether a field is being edited; the arrow keys are then its own.
    bool isActive() const { return m_pReceiver; }
    bool hasPhysicalKeyboard() const { return m_pHost && m_pHost->hasPhysicalKeyboard(); }
    /// Typed or committed UTF-8. It replaces the selection and any composition.
    void insertText(std::string_view text);
    /// The text that an input method is still working on; empty when it gives up.
    void setComposition(std::string_view text);
    /// With `selecting`, as when Shift is held, a move of the caret extends the selection.
    void perform(EditCommand command, bool selecting = false);

    // For fields.

    /// The field that was being edited is told to leave.
    void attach(TextReceiver* receiver, const KeyboardOptions& options);
    void detach(const TextReceiver* receiver);
    void setCaretRect(const Rect& rect);
    std::string getClipboardText() const;
    void setClipboardText(std::string_view text);

private:
    TextInputHost* m_pHost = nullptr;
    WeakRef<TextReceiver> m_pReceiver;
    std::string m_sClipboard;  // used when there is no host
};

}
