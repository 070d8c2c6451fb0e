/*
 * Builds toggles whose sub-items are whole looks, each a mark with its own text beside it. The
 * order of the `_addLook` calls fixes the indices, so it must match the `kUnchecked` and
 * `kUnselected` families of constants. The check box takes its state from the toggle's index,
 * while the radio button keeps its own flag and derives the index from it.
 */
#include "widgets/controls/LabelledToggle.h"

using namespace engine;

void LabelledToggle::_addLook(std::string_view mark, Label* label, float gap) {
    m_sLabel = label->getString();
    Sprite* box = makeSprite(mark);
    // The group is as high as the mark and just wide enough for both parts: a mark of 40, a gap of
    // 10 and a text of 100 make 150.
    Node* look = makeGroup(sizeOf(box) + Size(gap + widthOf(label), 0));
    addPinned(look, box, Anchor::Left);
    addPinned(look, label, Anchor::Right);
    addSubItem(MenuItemSprite::create(look));
}

VexlorCheckbox* VexlorCheckbox::createWithTarget(Handler handler, std::string_view text, float fontSize, Color color,
                                                 std::string_view font, float spacing) {
    auto* checkbox = engine::create<VexlorCheckbox>();
    for (const char* mark : {"controls/unchecked.png", "controls/checked.png"})
        checkbox->_addLook(mark, makeLabel(text, fontSize, {color, font}), dp(spacing));
    checkbox->setChecked(false);
    checkbox->setCallback(std::move(handler));
    return checkbox;
}

VexlorRadioButton* VexlorRadioButton::createWithTarget(Handler handler, std::string_view text, float fontSize,
                                                       Color color, std::string_view font) {
    auto* button = engine::create<VexlorRadioButton>();
    const float gap = dp(5);
    button->_addLook("controls/radio-unselected.png", makeLabel(text, fontSize, {color, font}), gap);
    button->_addLook("controls/radio-selected.png", makeLabel(text, fontSize, {color, font}), gap);
    button->_addLook("controls/radio-disabled.png", makeLabel(text, fontSize, {colors::kDisabledText, font}), gap);
    button->_showState();
    button->setCallback(std::move(handler));
    return button;
}

void VexlorRadioButton::setSelected(bool selected) {
    m_bSelected = selected;
    _showState();
}

void VexlorRadioButton::setEnabled(bool enabled) {
    // The base class goes first, because `_showState` reads `isEnabled()`.
    LabelledToggle::setEnabled(enabled);
    _showState();
}

void VexlorRadioButton::_showState() {
    // Disabled wins over selected. `m_bSelected` is left alone, so enabling the button again
    // brings back the right mark.
    setSelectedIndex(!isEnabled() ? kDisabled : m_bSelected ? kSelected : kUnselected);
}
