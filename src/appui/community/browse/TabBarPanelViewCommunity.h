#pragma once

#include <memory>

#include "data/projects/community/AddonProjectSource.h"
#include "data/projects/community/ProjectCategory.h"
#include "widgets/screen/BackStackState.h"
#include "widgets/tabs/TabBarPanelView.h"

namespace appui {

/// Told by the community's panel view before and after it makes a tab's panel.
class TabBarPanelViewCommunityListener {
public:
    virtual void onTabBarPanelViewTabSelected(int index) = 0;
    virtual void onTabBarPanelViewTabSelectedFinish() = 0;

protected:
    ~TabBarPanelViewCommunityListener() = default;
};

/// The community's two content tabs: coding projects and Minecraft add-ons. The tab bar shows only where the app
/// has Minecraft. The panels of every tab restore what the screen's saved entry held when the view was made.
class TabBarPanelViewCommunity : public TabBarPanelView {
public:
    static constexpr int kNoFilterCategory = 2;

    /// `state` may be null; the view keeps its own copy of what the panels need of it.
    static TabBarPanelViewCommunity* create(engine::Size size, float tabBarWidth, BackStackState* state) {
        return engine::create<TabBarPanelViewCommunity>(size, tabBarWidth, state);
    }
    bool init(engine::Size size, float tabBarWidth, BackStackState* state);

    void setProjectCategory(data::ProjectCategory* category) { m_pProjectCategory = category; }
    void setMCAddonCategory(data::AddonProjectSource* category) { m_pAddonCategory = category; }
    /// For the next coding panel: 0 recent, 1 featured, 2 the stored choice.
    void setFilterCategory(int filter) { m_iFilterCategory = filter; }
    void setListener(TabBarPanelViewCommunityListener* listener) { m_pListener = listener; }
    void callRefreshList(bool keepPlace);
    Node* getCurrentTabPanel() const { return m_pCurrentPanel; }

protected:
    QVTabBar::Titles getTabNames() override;
    Node* createTabPanel(int index, engine::Size size, BackStackState* state) override;

private:
    BackStackState* _savedState() const { return m_pSavedState.get(); }

    engine::Ref<Node> m_pCurrentPanel;
    engine::Ref<data::ProjectCategory> m_pProjectCategory;
    engine::Ref<data::AddonProjectSource> m_pAddonCategory;
    int m_iFilterCategory = kNoFilterCategory;
    TabBarPanelViewCommunityListener* m_pListener = nullptr;
    std::unique_ptr<BackStackState> m_pSavedState;
    bool m_bReady = false;
};

}
