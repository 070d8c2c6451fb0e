/*
 * Lays out one row of the language list and refills it when the table reuses it. init builds the
 * two name labels, the radio button and the border lines; update changes just the texts, the mark
 * and the tag. The card keeps no copy of the language, so after a change of selection the owner
 * has to call update for the mark to follow.
 */
#include "appui/settings/language/LanguageCard.h"

#include "widgets/controls/LabelledToggle.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace appui {

namespace {

constexpr Color kLineColor = Color::grey(91);
constexpr float kInset = 16;

}

bool LanguageCard::init(Size size, const LanguageDescription& language, int tag) {
    if (!DropdownTableViewCell::init()) return false;
    setContentSize(size);
    const float w = size.width;
    const float h = size.height;

    m_pName = makeLabel(language.displayName, dp(12));
    m_pNativeName = makeLabel(language.nativeName, dp(24));
    const float l = heightOf(m_pName);
    const float u = heightOf(m_pNativeName);
    // Half of the height that the two names leave free, which centres them as a block. In a row 72
    // high with names 14 and 28 high, spare is 15: the display name is centred at 22 and the
    // native name above it at 57.
    const float spare = (h - (l + u)) / 2;
    addAt(this, m_pName.get(), Anchor::Left, {dp(kInset), spare + l / 2});
    addAt(this, m_pNativeName.get(), Anchor::Left, {dp(kInset), spare + l + u / 2});

    m_pRadio = VexlorRadioButton::createWithTarget({}, "", dp(38));
    m_pRadio->setSelected(language.selected);
    // The row takes the taps, in no menu: the table tells which language was chosen.
    addAt(this, m_pRadio.get(), Anchor::Center, {w - dp(kInset) - widthOf(m_pRadio) / 2, h / 2});

    addAt(this, makeBox({w, 1}, kLineColor), Anchor::BottomLeft, {0, 0}, depth::kControls);
    // The line is 1 thick, so starting at h - 1 keeps it inside the row.
    addAt(this, makeBox({w, 1}, kLineColor), Anchor::BottomLeft, {0, h - 1}, depth::kControls);
    m_iLanguageTag = tag;
    return true;
}

void LanguageCard::update(const LanguageDescription& language, int tag) {
    m_pName->setString(language.displayName);
    m_pNativeName->setString(language.nativeName);
    m_pRadio->setSelected(language.selected);
    m_iLanguageTag = tag;
}

// Reads the mark from the radio button itself, where index 1 means selected.
bool LanguageCard::isMarked() const {
    return m_pRadio->getSelectedIndex() == 1;
}

}
