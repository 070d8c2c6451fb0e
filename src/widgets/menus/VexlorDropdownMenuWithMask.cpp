/*
 * Shows a column of entries on a panel above an unseen mask. `init` builds the mask, the
 * background and, inside the background, the menu, and the other methods rely on all three.
 * Adding, removing or hiding entries through this class runs `layout`, which places the visible
 * ones and sizes the menu and panel to match. Showing with a corner places the panel and then pops
 * the entries in one after another.
 */
#include "widgets/menus/VexlorDropdownMenuWithMask.h"

#include <algorithm>
#include <vector>

#include "engine/actions/Actions.h"
#include "widgets/dialogs/DialogMask.h"
#include "widgets/layout/Layout.h"
#include "widgets/menus/MenuItemSeparator.h"
#include "widgets/menus/VexlorMenu.h"
#include "widgets/menus/VexlorMenuItem.h"
#include "widgets/text/IconLabel.h"

using namespace engine;

namespace {

constexpr float kPopStartScale = 0.01f;
constexpr float kPopSeconds = 0.1f;
constexpr float kPopStagger = 0.05f;

// A cast of null gives null, so an item looked up by an unknown tag passes through and callers
// need just one check.
IconLabel* iconLabelOf(MenuItem* item) {
    auto* labelItem = dynamic_cast<MenuItemLabel*>(item);
    return labelItem ? dynamic_cast<IconLabel*>(labelItem->getLabel()) : nullptr;
}

/// Gives the entry `row`, and a touch area that meets those of its neighbours.
void placeEntry(Node* entry, const Rect& row, float spacing) {
    entry->setContentSize(row.size);
    place(entry, Anchor::Center, row.center());
    if (auto* item = dynamic_cast<VexlorMenuItem*>(entry)) {
        // In the entry's own space. With a spacing of 20, a row of 100 by 30 is hit from x -20 to
        // 140 and y -10 to 40. The next row starts at 50, so its area begins at 40 as well.
        item->setTouchRect({{-spacing, -spacing / 2}, row.size + Size(3 * spacing, spacing)});
    }
}

}

bool VexlorDropdownMenuWithMask::init() {
    if (!Layer::init()) return false;
    m_pMask = DialogMask::create();
    m_pMask->setAlpha(0);
    addChild(m_pMask);

    m_pBackground = makeFrame("projects/user-menu.png", dpSize(57, 47), {dpPoint(13, 27), {1, 1}});
    addChild(m_pBackground);
    m_pMenu = addAt(m_pBackground, VexlorDropdownMenu::create(), Anchor::BottomLeft, dpPoint(13, 27));
    return true;
}

void VexlorDropdownMenuWithMask::setHandler(Callback<> handler) {
    m_pMask->setHandler([handler = std::move(handler)](Node*) { notify(handler); });
}

void VexlorDropdownMenuWithMask::setTouchPriority(int priority) {
    Layer::setTouchPriority(priority);
    m_pMask->setTouchPriority(priority);
    m_pMenu->setTouchPriority(priority);  // last, so that it is asked before the mask
}

void VexlorDropdownMenuWithMask::setVisible(bool visible, Point corner) {
    // The overload with one argument only switches visibility; it neither places the panel nor
    // starts the pop.
    setVisible(visible);
    if (!visible) return;
    place(m_pBackground, Anchor::TopRight, corner);
    _popEntriesIn();
}

void VexlorDropdownMenuWithMask::layout() {
    // Rows are filled from y 0 upwards, so the sorted children are walked backwards: the last gets
    // the bottom row and the first ends up on top.
    m_pMenu->sortAllChildren();
    std::vector<Node*> shown;
    const Node::Children& entries = m_pMenu->getChildren();
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if ((*entry)->isVisible()) shown.push_back(entry->get());
    }
    float width = 0;
    for (Node* entry : shown) width = std::max(width, entry->getContentSize().width);

    const float spacing = dp(20);
    const float panelWidth = width + dp(77);
    float y = 0;
    for (Node* entry : shown) {
        const float height = entry->getContentSize().height;
        if (auto* separator = dynamic_cast<MenuItemSeparator*>(entry)) {
            separator->setSeparatorLength(panelWidth - dp(40));
            separator->setPosition({dp(4), y - dp(4)});
        } else {
            placeEntry(entry, {spacing, y, width, height}, spacing);
        }
        y += height + spacing;
    }

    // Half of the gap after the last row is dropped: two entries of 30 with a spacing of 20 bring
    // y to 100 and the height to 90. With nothing shown y is 0, and the maximum keeps the height
    // from going negative.
    const float height = std::max(y - spacing / 2, 0.f);
    m_pMenu->setContentSize({width, height});
    m_pBackground->setPreferredSize({panelWidth, height + dp(47)});
}

void VexlorDropdownMenuWithMask::addItem(MenuItem* item) {
    m_pMenu->addChild(item);
    layout();
}

void VexlorDropdownMenuWithMask::removeItem(MenuItem* item) {
    // Null is allowed, since `removeItemByTag` passes it on for an unknown tag.
    if (item) m_pMenu->removeChild(item);
    layout();
}

void VexlorDropdownMenuWithMask::removeAllItems() {
    m_pMenu->removeAllChildren();
    layout();
}

MenuItem* VexlorDropdownMenuWithMask::getItem(int index) const {
    // Without entries the upper bound below would be -1, under the lower one, which `std::clamp`
    // does not allow. The index follows child order and counts hidden entries too.
    if (numItems() == 0) return nullptr;
    return static_cast<MenuItem*>(m_pMenu->getChildren()[std::clamp(index, 0, numItems() - 1)].get());
}

void VexlorDropdownMenuWithMask::setMenuItemVisible(int tag, bool visible) {
    if (MenuItem* item = getItemByTag(tag)) item->setVisible(visible);
    layout();
}

void VexlorDropdownMenuWithMask::setMenuItemEnabled(int tag, bool enabled) {
    MenuItem* item = getItemByTag(tag);
    IconLabel* label = iconLabelOf(item);
    // A label can only come from an existing item, so this check covers `item` as well.
    if (!label) return;
    label->setIconAndFontEnabled(enabled);
    item->setEnabled(enabled);
}

void VexlorDropdownMenuWithMask::setMenuItemColor(int tag, Color color) {
    if (IconLabel* label = iconLabelOf(getItemByTag(tag))) label->setIconAndFontColor(color);
}

void VexlorDropdownMenuWithMask::_popEntriesIn() {
    float delay = 0;
    for (Node* entry : m_pMenu->getChildren()) {
        if (entry->isVisible() && !dynamic_cast<MenuItemSeparator*>(entry)) {
            entry->stopAllActions();
            // Shrunk before the delay, so that an entry waiting for its turn does not show at full
            // size first.
            entry->setScale(kPopStartScale);
            entry->runAction(act::sequence(act::delay(delay), act::scaleTo(kPopSeconds, 1)));
        }
        // Grows for hidden entries and separators too: the third child starts after 0.1 seconds
        // whatever the first two are.
        delay += kPopStagger;
    }
}
