/*
 * Runs the highlight of a table row: highlight shows it at once, unhighlight fades it and then
 * hides it, and willRecycle clears it before the row serves another entry. Each of them first
 * stops the running actions, so that the fade of an earlier touch cannot change the new state.
 */
#include "editor/values/lists/DropdownTableViewCell.h"

#include "engine/actions/Actions.h"
#include "widgets/layout/Layout.h"

namespace editor {

bool DropdownTableViewCell::init() {
    if (!TableViewCell::init()) return false;
    m_pHighlight = makeBox(getContentSize(), colors::kBlack);
    m_pHighlight->setAnchorPoint(Anchor::BottomLeft);
    m_pHighlight->setVisible(false);
    addChild(m_pHighlight, depth::kBackground);
    return true;
}

void DropdownTableViewCell::setContentSize(engine::Size size) {
    TableViewCell::setContentSize(size);
    if (m_pHighlight) m_pHighlight->setContentSize(size);
}

// The level runs from 0 to 1 and is cut to a byte: 0.3 gives 76. Visibility follows the flag, so a
// level can be set while the highlight stays hidden.
void DropdownTableViewCell::_showGray(float level) {
    m_fGrayLevel = level;
    const auto grey = static_cast<uint8_t>(level * 255);
    m_pHighlight->setColor(engine::Color(grey, grey, grey));
    m_pHighlight->setVisible(m_bHighlighted);
}

void DropdownTableViewCell::highlight() {
    stopAllActions();
    m_bHighlighted = true;
    _showGray(kStartGrayLevel);
}

void DropdownTableViewCell::unhighlight() {
    stopAllActions();
    // The flag stays true during the fade, or _showGray would hide the box at the first step.
    auto* fade =
        engine::act::tween(kFadeSeconds, kStartGrayLevel, m_fFinalGrayLevel, [this](float level) { _showGray(level); });
    runAction(engine::act::sequence(fade, engine::act::call(this, &DropdownTableViewCell::_disableHighlight)));
}

void DropdownTableViewCell::_disableHighlight() {
    stopAllActions();
    m_bHighlighted = false;
    m_pHighlight->setVisible(false);
}

void DropdownTableViewCell::willRecycle() {
    stopAllActions();
    // Cleared before _showGray, which hides the box by this flag.
    m_bHighlighted = false;
    _showGray(kStartGrayLevel);
}

}
