/*
 * Makes the panel of the selected community tab and keeps what the panels need: two categories,
 * the filter choice and a private copy of the saved state. createTabPanel answers null during init
 * and works from the stored members once m_bReady is set, so the categories have to be in place
 * before a tab is made.
 */
#include "appui/community/browse/TabBarPanelViewCommunity.h"

#include <cmath>

#include "appui/community/ContentTabBar.h"
#include "appui/community/browse/QVCommunityPanel.h"
#include "appui/mcaddons/community/QVMCAddonCommunityPanel.h"
#include "appui/shell/RouteTypes.h"
#include "data/AppFeatureFlags.h"
#include "data/storage/Prefs.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace appui {

bool TabBarPanelViewCommunity::init(Size size, float tabBarWidth, BackStackState* state) {
    if (state) {
        // The entry lives only while the screen is made; the panels of later tab changes restore the same place.
        m_pSavedState = std::make_unique<BackStackState>(state->getId());
        // NAN marks a missing offset, as 0 is a real one. Leaving the key out of the copy lets the
        // coding panel see that there is no place to restore and ask for the list.
        if (const float scroll = state->getFloat(stateKeys::kScroll, NAN); !std::isnan(scroll)) {
            m_pSavedState->setFloat(stateKeys::kScroll, scroll);
        }
        m_pSavedState->setCategory(state->getCategory());
    }
    const bool minecraft = data::AppFeatureFlags::appSupportsMinecraft();
    // No panel is made until the screen has given the view its categories.
    if (!TabBarPanelView::init(size, tabBarWidth, state,
                               {.tabBarIsChild = minecraft, .reserveTabBarHeight = minecraft}))
        return false;
    m_bReady = true;
    return true;
}

QVTabBar::Titles TabBarPanelViewCommunity::getTabNames() {
    return ContentTabBar::getTabNames();
}

void TabBarPanelViewCommunity::callRefreshList(bool keepPlace) {
    if (TabBarPanel* panel = getTabBarPanel()) panel->refreshList(keepPlace);
}

Node* TabBarPanelViewCommunity::createTabPanel(int index, Size size, BackStackState* /*state*/) {
    if (!m_bReady) return nullptr;
    if (m_pListener) m_pListener->onTabBarPanelViewTabSelected(index);
    // Released before the new panel is made, so getCurrentTabPanel gives null while that one is
    // being built.
    m_pCurrentPanel.reset();
    data::Prefs* prefs = data::Prefs::prefs();
    Node* panel = nullptr;
    if (index == 0) {
        prefs->setCommunityActivityType(data::CommunityActivityType::Coding);
        panel = QVCommunityPanel::create(size, m_pProjectCategory, _savedState(), m_iFilterCategory);
    } else {
        prefs->setCommunityActivityType(data::CommunityActivityType::MinecraftResource);
        // The cast gives null when no add-on source was set or it is of another type, and the
        // panel is then created with null.
        panel = QVMCAddonCommunityPanel::create(size, dynamic_cast<data::MCAddonCategory*>(m_pAddonCategory.get()),
                                                _savedState());
    }
    m_pCurrentPanel = panel;
    if (m_pListener) m_pListener->onTabBarPanelViewTabSelectedFinish();
    return panel;
}

}
