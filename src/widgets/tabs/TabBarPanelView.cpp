/*
 * Keeps a tab bar at the top and one page under it, made by the subclass. A tap travels from the
 * bar to `onQVTabBarTabSelected`, on to `setSelection`, and ends in `_changePanel`, which swaps
 * the page. `m_iShownIndex` remembers the tab last selected through this class, beside the bar's
 * own index.
 */
#include "widgets/tabs/TabBarPanelView.h"

#include <cmath>

#include "engine/render/TextureCache.h"
#include "platform/CppUtil.h"
#include "widgets/layout/Layout.h"
#include "widgets/screen/BackStackState.h"

using namespace engine;

namespace appui {

namespace {

constexpr const char* kSelectedTabKey = "selectedTab";

}

bool TabBarPanelView::init(Size size, float tabBarWidth, BackStackState* state, TabBarPanelViewOptions options) {
    setContentSize(size);
    m_bReserveTabBarHeight = options.reserveTabBarHeight;
    // Calls into the subclass, which must have its names ready before it runs this `init`.
    m_pTabBar = QVTabBar::create(getTabNames(), tabBarWidth);
    m_pTabBar->setQVTabBarListener(this);
    if (options.tabBarIsChild) addChild(m_pTabBar);
    _layoutTabBar();
    setSelection(state ? state->getInteger(kSelectedTabKey, 0) : 0, state);
    return true;
}

void TabBarPanelView::setSelection(int index, BackStackState* state) {
    if (index < 0 || index >= m_pTabBar->getNumTabs()) return;
    m_iShownIndex = index;
    m_pTabBar->setSelection(index);
    _changePanel(index, state);
}

void TabBarPanelView::onQVTabBarTabSelected(int index) {
    // The bar has moved its own selection by now, so only `m_iShownIndex` still tells whether the
    // tab is a new one.
    if (index != m_iShownIndex) setSelection(index);
}

void TabBarPanelView::onSaveInstanceState(BackStackState& state) {
    state.setInteger(kSelectedTabKey, getSelection());
    if (TabBarPanel* page = getTabBarPanel()) page->onSaveInstanceState(state);
}

void TabBarPanelView::setViewHeight(float height) {
    setContentSize({getContentSize().width, height});
    _layout();
}

void TabBarPanelView::setTabBarCentered(bool centered) {
    m_bTabBarCentered = centered;
    _layoutTabBar();
}

void TabBarPanelView::_layout() {
    _layoutTabBar();
    if (TabBarPanel* page = getTabBarPanel()) page->resize(_pageSize());
}

Size TabBarPanelView::_pageSize() const {
    // Where a dp is one unit, a view 600 high with a bar of 52 leaves 600 - (16 + 52) = 532, or
    // 584 if the bar's height is not reserved.
    return getContentSize() - Size(0, dp(16) + (m_bReserveTabBarHeight ? heightOf(m_pTabBar) : 0));
}

void TabBarPanelView::_layoutTabBar() {
    const Size spare = getContentSize() - sizeOf(m_pTabBar);
    // Where a dp is one unit, a window 800 wide gives 800 / 40 + 5 - 12 = 13.
    const float margin = data::CppUtil::getNotchInset() >= 1 ? 0 : TabBarUtils::getMarginHack() - dp(12);
    // Cut to a whole number: a spare width of 101 centres the bar at 50, not 50.5.
    m_pTabBar->setPosition({std::trunc(m_bTabBarCentered ? spare.width / 2 : margin), spare.height});
}

void TabBarPanelView::_changePanel(int index, BackStackState* state) {
    TextureCache::sharedInstance()->removeUnusedTextures();
    Node* page = createTabPanel(index, _pageSize(), state);
    if (!page) return;
    if (m_pPage) removeChild(autorelease(m_pPage));  // it may be the one that asked for the change
    m_pPage = page;
    addChild(page);
}

}
