#pragma once

#include "widgets/tabs/QVTabBar.h"
#include "widgets/tabs/TabBarPanel.h"

namespace appui {

struct TabBarPanelViewOptions {
    bool tabBarIsChild = true;  ///< if not, the owner adds `getTabBar` where it likes
    bool reserveTabBarHeight = true;
};

/// A tab bar above the page of its selected tab. A subclass names the tabs and makes the pages.
class TabBarPanelView : public engine::Node, public QVTabBarListener {
public:
    using Node::init;
    /// Opens on the tab that `state` has saved, or on the first. `state` may be null.
    bool init(engine::Size size, float tabBarWidth, BackStackState* state, TabBarPanelViewOptions options = {});

    QVTabBar* getTabBar() const { return m_pTabBar; }
    /// The page that shows, if it is a `TabBarPanel`.
    TabBarPanel* getTabBarPanel() const { return dynamic_cast<TabBarPanel*>(m_pPage.get()); }

    int getSelection() const { return m_pTabBar->getSelection(); }
    /// Makes the page anew even if it shows already. An index that has no tab is ignored.
    void setSelection(int index, BackStackState* state = nullptr);
    void onQVTabBarTabSelected(int index) override;

    /// Saves the selected tab, and lets its page save too.
    virtual void onSaveInstanceState(BackStackState& state);

    void setCustomTouchPriority(int priority) { m_pTabBar->setCustomTouchPriority(priority); }
    void setPlayClick(bool play) { m_pTabBar->setPlayClick(play); }

    void setViewHeight(float height);
    void setTabBarCentered(bool centered);
    float getTabBarRightEdge() const { return m_pTabBar->getBoundingBox().maxX(); }

protected:
    virtual QVTabBar::Titles getTabNames() { return {}; }
    /// Null leaves the page before in place. `state` is null unless there is something to restore.
    virtual Node* createTabPanel(int /*index*/, engine::Size, BackStackState* /*state*/) { return nullptr; }

    void _layout();

private:
    engine::Size _pageSize() const;
    void _layoutTabBar();
    void _changePanel(int index, BackStackState* state);

    engine::Ref<QVTabBar> m_pTabBar;
    engine::Ref<Node> m_pPage;
    int m_iShownIndex = QVTabBar::kNoSelection;
    bool m_bTabBarCentered = false;
    bool m_bReserveTabBarHeight = true;
};

}
