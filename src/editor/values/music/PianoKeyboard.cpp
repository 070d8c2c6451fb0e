/*
 * Lays out the black and white keys from one running x and moves the selection among them. init
 * fills two menus and m_vKeys, where the index is the note number. A tap arrives in
 * onMenuItemActivated, which asks the listener whether the key is in view, moves the selection and
 * reports the note; without a listener, taps do nothing.
 */
#include "editor/values/music/PianoKeyboard.h"

#include "editor/values/music/PianoKeyboardKey.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace editor {

namespace {

// In points.
constexpr float kTop = 155;
constexpr float kWhiteWidth = 50;
constexpr float kGap = 4;
constexpr int kLastShown = 132;

constexpr int kWhiteMenuPriority = -139;
constexpr int kBlackMenuPriority = -140;
constexpr int kWhiteDepth = 1;
constexpr int kBlackDepth = 2;

}

bool PianoKeyboard::init(int note) {
    if (!Node::init()) return false;
    m_pWhiteMenu = addMenu(this, {}, kWhiteMenuPriority, kWhiteDepth);
    m_pBlackMenu = addMenu(this, {}, kBlackMenuPriority, kBlackDepth);

    float x = 0;
    const float top = dp(kTop);
    for (int i = 0; i <= kLastShown; ++i) {
        const bool black = isBlackKey(i);
        // From note 128 on there are only sprites, with no entry in m_vKeys, so getKey gives null
        // for them.
        if (i >= kNotes) {
            Sprite* inactive =
                makeSprite(black ? "ide/piano-black-key-disabled.png" : "ide/piano-white-key-disabled.png");
            addAt(this, inactive, Anchor::TopLeft, {black ? x - widthOf(inactive) / 2 - dp(kGap / 2) : x, top},
                  black ? kBlackDepth : kWhiteDepth);
            if (!black) x += dp(kWhiteWidth + kGap);
            continue;
        }
        const std::string kind = black ? "black" : "white";
        auto* key = PianoKeyboardKey::create(
            "ide/piano-" + kind + "-key-default.png", "ide/piano-" + kind + "-key-selected.png",
            "ide/piano-" + kind + "-key-touchdown.png", weakCall(this, &PianoKeyboard::onMenuItemActivated), i);
        key->setAnchorPoint(Anchor::TopLeft);
        // Only white keys advance x, so for a black key it already stands at the next white one.
        // With a gap of 4, the black key's centre falls at x - 2, the middle of the gap.
        key->setPosition({black ? x - widthOf(key) / 2 - dp(kGap / 2) : x, top});
        (black ? m_pBlackMenu : m_pWhiteMenu)->addChild(key);
        if (!black) x += dp(kWhiteWidth + kGap);
        m_vKeys.push_back(key);
    }

    const float keyWidth = widthOf(m_vKeys.front());
    // An octave has seven white keys: with keys 50 wide and gaps of 4, a page is 7 * 54 = 378. The
    // window holds two octaves and the next C, 15 keys and 14 gaps, so 806.
    m_fPageWidth = 7 * dp(kGap) + 7 * keyWidth;
    m_fViewWidth = 14 * dp(kGap) + 15 * keyWidth;
    setContentSize({x - dp(kWhiteWidth + kGap), heightOf(m_vKeys.front())});

    m_iSelected = note;
    if (PianoKeyboardKey* key = getKey(note)) {
        key->setActivatedState();
        key->showSelectedState();
    }
    return true;
}

PianoKeyboardKey* PianoKeyboard::getKey(int note) const {
    return note >= 0 && note < static_cast<int>(m_vKeys.size()) ? m_vKeys[static_cast<size_t>(note)] : nullptr;
}

void PianoKeyboard::setKeyboardTouchEnabled(bool enabled) {
    m_pWhiteMenu->setEnabled(enabled);
    m_pBlackMenu->setEnabled(enabled);
}

void PianoKeyboard::onMenuItemActivated(MenuItem* item) {
    auto* key = dynamic_cast<PianoKeyboardKey*>(item);
    if (!key || !m_pListener || !m_pListener->isPianoKeyInView(key)) return;
    // The old key is cleared before the new one is set, so tapping the selected key again leaves
    // it selected.
    if (PianoKeyboardKey* previous = getKey(m_iSelected)) {
        previous->setUnselectedState();
        previous->showUnselectedState();
    }
    key->setActivatedState();
    key->showSelectedState();
    m_iSelected = key->getNoteValue();
    m_pListener->onPianoKeySelected(m_iSelected);
}

}
