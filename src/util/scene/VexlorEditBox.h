#pragma once

#include <string_view>

#include "engine/input/TextInput.h"
#include "engine/ui/EditBox.h"

/// The text field of the search boxes. The engine's edit box shows and hides an on-screen keyboard by itself, so there
/// the keyboard hooks do nothing; with a keyboard that is always there, the field that opens ready takes the keys.
class VexlorEditBox : public engine::EditBox {
public:
    static VexlorEditBox* create(engine::Size size, engine::NineSlice* normal, engine::NineSlice* pressed = nullptr,
                                 engine::NineSlice* disabled = nullptr) {
        return engine::create<VexlorEditBox>(size, normal, pressed, disabled);
    }

    void openKeyboard() {
        if (engine::TextInput::sharedInstance()->hasPhysicalKeyboard()) beginEditing();
    }
    void dismissKeyboard() {
        if (engine::TextInput::sharedInstance()->hasPhysicalKeyboard()) endEditing();
    }
    void setDismissKeyboardWhenTouchedOutside(bool /*dismiss*/) {}
    void setEnablesReturnKeyAutomatically(bool /*enable*/) {}
    void setRightViewImage(std::string_view /*normal*/, std::string_view /*pressed*/, float /*width*/,
                           float /*height*/) {}
};
