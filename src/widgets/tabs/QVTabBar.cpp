/*
 * Builds a row of equal tabs with a frame over it, and keeps one index from which each tab's
 * toggle is set anew. Taps and `setFocus` go through `_choose`, which selects first and then tells
 * the listener. `setSelection` alone is silent, so an owner can call it from its own listener
 * method without a loop.
 */
#include "widgets/tabs/QVTabBar.h"

#include "widgets/layout/Layout.h"
#include "widgets/mixins/VexlorSoundManager.h"
#include "widgets/tabs/QVTab.h"

using namespace engine;

namespace {

/// The frame around the bar, and the lines between its tabs.
Node* makeOverlay(Size size, int tabs) {
    Node* overlay = makeGroup(size);
    const auto addLine = [&](Size line, Point anchor) {
        addPinned(overlay, makeBox(line, QVTab::kToggledGround), anchor);
    };
    const Size across(size.width, dp(2));
    const Size upright(dp(2), size.height);
    addLine(across, Anchor::Top);
    addLine(across, Anchor::Bottom);
    addLine(upright, Anchor::Right);
    // The first tab's left side; a bar without tabs has only its outer strips and its right end.
    if (tabs > 0) addLine(upright, Anchor::Left);
    for (int tab = 1; tab < tabs; ++tab) {
        // Three tabs in a width of 300 get lines at 100 and 200.
        const double border = static_cast<double>(tab) * size.width / tabs;
        addAt(overlay, makeBox(upright, QVTab::kToggledGround), Anchor::Bottom, {border, 0});
    }
    return overlay;
}

}

bool QVTabBar::init(const Titles& titles, float width) {
    setContentSize({width, dp(52)});
    m_pMenu = addMenu(this);
    // Counts at least one tab, so that an empty list does not divide by zero.
    const Size tabSize(width / static_cast<float>(std::max<size_t>(titles.size(), 1)), getContentSize().height);
    for (const std::string& title : titles) {
        // The count before `push_back` is the new tab's index: 0 for the first.
        const int index = getNumTabs();
        QVTab* tab = addAt(m_pMenu, QVTab::create(title, tabSize), Anchor::BottomLeft, tabSize.at({index, 0}));
        tab->setTarget(this, [this, index] { _tabTapped(index); });
        m_vTabs.push_back(tab);
    }
    addPinned(this, makeOverlay(getContentSize(), getNumTabs()));
    if (!titles.empty()) setSelection(0);
    return true;
}

void QVTabBar::setSelection(int index) {
    m_iSelection = index >= 0 && index < getNumTabs() ? index : 0;
    updateUIBasedOnSelectedTab();
}

void QVTabBar::updateUIBasedOnSelectedTab() {
    for (int index = 0; QVTab * tab : m_vTabs) tab->setToggle(index++ == m_iSelection);
}

void QVTabBar::setFocus() {
    // Past the last tab this wraps: of three tabs, index 2 asks for 3, which `setSelection` turns
    // into 0.
    _choose(m_iSelection + 1);
}

void QVTabBar::_tabTapped(int index) {
    // Must come before `_choose`, which overwrites the selection compared here.
    if (m_bPlayClick && index != m_iSelection) VexlorSoundManager::playClick();
    _choose(index);
}

void QVTabBar::_choose(int index) {
    setSelection(index);
    // Reports the index as `setSelection` corrected it, not the one asked for.
    if (const auto listener = m_pListener.lock()) listener->onQVTabBarTabSelected(m_iSelection);
}

float TabBarUtils::getMarginHack() {
    return windowSize().width / 40 + dp(5);
}
