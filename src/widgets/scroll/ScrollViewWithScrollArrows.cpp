/*
 * Sets a horizontal strip between two arrows and keeps the arrows in step with its offset. The
 * arrows call the strip's paging methods, and the strip reports its scrolling back through the
 * delegate, which enables or disables them. `endRefresh` decides whether arrows and scrolling are
 * needed for the new row.
 */
#include "widgets/scroll/ScrollViewWithScrollArrows.h"

#include "widgets/buttons/ImageButton.h"
#include "widgets/layout/Layout.h"

using namespace engine;
using appui::ScrollViewWithMenuV2;

namespace {

constexpr float kGapPoints = 24;
constexpr Color kLeftDisabled = Color::grey(153);
constexpr Color kRightDisabled = Color::grey(119);

MenuItem* makeArrow(std::string_view file, Color disabled) {
    return ImageButton::create(makeSprite(file), nullptr, makeSprite(file, disabled));
}

}

bool ScrollViewWithScrollArrows::init(Size size) {
    setContentSize(size);
    m_pLeftArrow = makeArrow("controls/arrow-scroll-left.png", kLeftDisabled);
    m_pRightArrow = makeArrow("controls/arrow-scroll-right.png", kRightDisabled);

    const float margin = widthOf(m_pLeftArrow) + dp(kGapPoints);
    // The margin is taken off on both sides: a margin of 64 in a width of 600 leaves a strip of
    // 472.
    m_pStrip = addPinned(this, ScrollViewWithMenuV2::create({size.width - 2 * margin, size.height}, false));
    // Both arrows have to exist by now, because a reported scroll goes straight to
    // `_updateArrows`.
    m_pStrip->setDelegate(this);

    m_pLeftArrow->setPosition({widthOf(m_pLeftArrow) / 2, size.height / 2});
    m_pLeftArrow->setTarget(m_pStrip, &ScrollViewWithMenuV2::scrollToPrevMenuItem);
    m_pRightArrow->setPosition({size.width - widthOf(m_pRightArrow) / 2, size.height / 2});
    m_pRightArrow->setTarget(m_pStrip, &ScrollViewWithMenuV2::scrollToNextMenuItem);
    m_pArrows = addMenu(this, {m_pLeftArrow, m_pRightArrow});
    return true;
}

void ScrollViewWithScrollArrows::setTouchPriority(int priority) {
    m_pStrip->setTouchPriority(priority);
    m_pArrows->setTouchPriority(priority);
}

void ScrollViewWithScrollArrows::endRefresh() {
    m_pStrip->endRefresh();
    // A row 72 narrower than the strip leaves 72 to spare, so the strip moves 36 to the right to
    // centre it.
    const float spare = m_pStrip->minContainerOffset().x;
    const bool fits = spare >= 0;
    m_pStrip->setScrollingEnabled(!fits);
    m_pArrows->setVisible(!fits);
    pin(m_pStrip, getContentSize(), Anchor::Center, {fits ? spare / 2 : 0, 0});
    _updateArrows();
}

void ScrollViewWithScrollArrows::_updateArrows() {
    const float offset = m_pStrip->getContentOffset().x;
    m_pLeftArrow->setEnabled(offset < 0);
    m_pRightArrow->setEnabled(offset > m_pStrip->minContainerOffset().x);
}
