/*
 * Stacks items into a framed column that unfolds by scale and opacity and folds away at a tap
 * outside. Each `init` runs in a fixed order: stack the items, hand them to `_build`, set the
 * content size, then add the frame halves that are cut from that size. An unseen mask, larger than
 * the window, reports the taps that may close the menu.
 */
#include "widgets/menus/MVOFlyoutMenu.h"

#include <algorithm>

#include "engine/actions/Actions.h"
#include "widgets/dialogs/DialogMask.h"
#include "widgets/layout/Layout.h"
#include "widgets/menus/MenuItemSeparator.h"
#include "widgets/menus/VexlorMenuItem.h"
#include "widgets/text/IconLabel.h"

using namespace engine;

namespace {

constexpr float kFoldSeconds = 0.2f;
constexpr float kFolded = 0.001f;
constexpr float kSpacingPoints = 20;

Size largestOf(const Menu::Items& items) {
    Size largest;
    for (const MenuItem* item : items) {
        // Width and height are compared separately: items of 100 by 20 and 60 by 40 give 100 by
        // 40.
        largest = {std::max(largest.width, widthOf(item)), std::max(largest.height, heightOf(item))};
    }
    return largest;
}

/// Stacks the items down from the top of `column`, aligned left.
void stack(const Menu::Items& items, Size column) {
    const float spacing = dp(kSpacingPoints);
    float top = column.height - spacing;
    for (MenuItem* item : items) {
        const Size size = sizeOf(item);
        // With a spacing of 20 and a column 200 high, a first item of 100 by 30 is centred at (70,
        // 165), and the next one starts from 130.
        place(item, Anchor::Center, {spacing + size.width / 2, top - size.height / 2});
        if (auto* separator = dynamic_cast<MenuItemSeparator*>(item)) {
            separator->setSeparatorLength(column.width - 2 * spacing);
            separator->setPositionY(top - dp(4));
        }
        top -= size.height + spacing;
    }
}

IntervalAction* foldTo(Point scale, uint8_t opacity) {
    return act::quinticInOut(
        act::spawn(act::scaleTo(kFoldSeconds, scale.x, scale.y), act::fadeTo(kFoldSeconds, opacity)));
}

}

void MVOFlyoutMenuBase::present() {
    // The action only names its end state, so the folded scale and zero opacity have to be set
    // before it runs.
    setScaleX(m_foldedScale.x);
    setScaleY(m_foldedScale.y);
    setOpacity(0);
    runAction(foldTo({1, 1}, 255));
}

void MVOFlyoutMenuBase::dismiss() {
    // A disabled menu marks a dismissal under way, so a second tap on the mask during the fold
    // changes nothing.
    if (!m_pMenu->isEnabled()) return;
    m_pMenu->setEnabled(false);
    if (!m_bAnimatesDismissal) return autorelease(this)->removeFromParent();
    // An unfold that is still running would pull scale and opacity the other way.
    stopAllActions();
    runAction(act::sequence(foldTo(m_foldedScale, 0), act::removeSelf()));
}

void MVOFlyoutMenuBase::setOpacity(uint8_t opacity) {
    Node::setOpacity(opacity);
    // Needs the menu that `_build` makes, so it must not be called earlier. Items that fail either
    // cast, such as separators, keep their own opacity.
    for (Node* half : m_vFrameHalves) half->setOpacity(opacity);
    for (Node* child : m_pMenu->getChildren()) {
        const auto* item = dynamic_cast<VexlorMenuItem*>(child);
        if (auto* label = item ? dynamic_cast<IconLabel*>(item->getLabel()) : nullptr) label->setOpacity(opacity);
    }
}

void MVOFlyoutMenuBase::_build(const Items& items, Point inset, Point foldedScale) {
    m_foldedScale = foldedScale;
    m_pMask = DialogMask::create();
    m_pMask->setAlpha(0);
    m_pMask->setContentSize(windowSize() * 2);  // covers the window wherever the menu is
    m_pMask->setHandler(weakCall(this, &MVOFlyoutMenuBase::_onMaskClick));
    m_pMask->setTouchPriority(priority::kAboveOverlay);
    addPinned(this, m_pMask);

    // `stack` placed the items within the bare column. The inset moves them to their place in the
    // larger framed panel, whose size `init` sets afterwards.
    for (MenuItem* item : items) item->setPosition(item->getPosition() + inset);
    m_pMenu = addMenu(this, items, priority::kAboveOverlay, depth::kControls);
}

void MVOFlyoutMenuBase::_addFrameHalf(std::string_view file, const Rect& area, Point stretch) {
    m_vFrameHalves.push_back(
        addAt(this, makeFrame(file, area.size, {stretch, {1, 1}}), Anchor::BottomLeft, area.origin));
}

void MVOFlyoutMenuBase::_onMaskClick() {
    // The mask lies under the panel too, so a tap between two items can reach it and must not
    // close the menu.
    if (!_lastClickOnDialog()) dismiss();
}

bool MVOFlyoutMenuBase::_lastClickOnDialog() const {
    // Built in the parent's space without the scale, so a tap counts against the full panel even
    // while it is still unfolding.
    const Rect unfolded(getPosition() - getAnchorPointInPoints(), getContentSize());
    return getParent() && unfolded.contains(getParent()->convertToNodeSpace(m_pMask->getLastTap()));
}

bool MVOFlyoutMenu::init(const Items& items, Point point) {
    const float spacing = dp(kSpacingPoints);
    const Size row = largestOf(items);
    // Every row is counted at the height of the tallest item: three items up to 30 high with a
    // spacing of 20 give 3 * 50 + 20 = 170.
    const Size column(row.width + 2 * spacing, (row.height + spacing) * static_cast<float>(items.size()) + spacing);
    stack(items, column);
    _build(items, dpPoint(4, 6), {kFolded, 1});

    setContentSize(column + dpSize(29, 12));
    // The halves meet at mid-height, level with the point on which the right edge is placed.
    const Size half(getContentSize().width, getContentSize().height / 2);
    _addFrameHalf("menus/mvo-flyout-top.png", {{0, half.height}, half}, dpPoint(15, 21));
    _addFrameHalf("menus/mvo-flyout-bottom.png", {{}, half}, dpPoint(15, 21));
    place(this, Anchor::Right, point);
    return true;
}

bool MVOVertFlyoutMenu::init(const Items& items, Point point) {
    const float spacing = dp(kSpacingPoints);
    Size column(largestOf(items).width + 2 * spacing, spacing);
    for (MenuItem* item : items) {
        // Heights are added one by one here, so a flat separator costs only a gap: 30, 0 and 30
        // with a spacing of 20 give 140.
        column.height += heightOf(item) + spacing;
        if (auto* zooming = dynamic_cast<VexlorMenuItem*>(item)) zooming->setScaleDips(PressZoom::kPictureGrowth);
    }
    stack(items, column);
    _build(items, dpPoint(6, 7), {1, kFolded});

    setContentSize(column + dpSize(12, 28));
    const Size half(getContentSize().width / 2, getContentSize().height);
    _addFrameHalf("menus/mvo-flyout-left.png", {{}, half}, dpPoint(15, 30));
    _addFrameHalf("menus/mvo-flyout-right.png", {{half.width, 0}, half}, dpPoint(15, 30));
    place(this, Anchor::Top, point);
    return true;
}
