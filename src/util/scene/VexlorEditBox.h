#pragma once

#include <string_view>

#include "engine/ui/EditBox.h"

/// The text field of the search boxes. The engine's edit box shows and hides the keyboard by itself, so on this
/// platform the keyboard hooks do nothing.
class VexlorEditBox : public engine::EditBox {
public:
    static VexlorEditBox* create(engine::Size size, engine::NineSlice* normal, engine::NineSlice* pressed = nullptr,
                                 engine::NineSlice* disabled = nullptr) {
        return engine::create<VexlorEditBox>(size, normal, pressed, disabled);
    }

    void openKeyboard() {}
    void dismissKeyboard() {}
    void setDismissKeyboardWhenTouchedOutside(bool /*dismiss*/) {}
    void setEnablesReturnKeyAutomatically(bool /*enable*/) {}
    void setRightViewImage(std::string_view /*normal*/, std::string_view /*pressed*/, float /*width*/,
                           float /*height*/) {}
};
