/*
 * Declares the liked-projects screen as three nested layers: the screen with its dropdown, the tab
 * view inside it, and the panel with the grid of projects. Sizes and the saved state are handed
 * inwards at creation, and saving takes the same way, from the screen through the tab view to the
 * panel's table. The panel does its own loading and filling, so the screen deals just with layout
 * and with the dropdown's choices.
 */
#pragma once

#include "appui/community/lists/ProjectTabBarPanel.h"
#include "appui/myprojects/PublishStateFilter.h"
#include "data/projects/community/BlockedItems.h"
#include "widgets/screen/VexlorLayer.h"
#include "widgets/tabs/TabBarPanelView.h"

namespace data {
class ProjectCategory;
}

namespace appui {

/// The projects that the user liked in the community.
class QVMyLikeSelectorProjectTabBarPanel : public ProjectTabBarPanel {
public:
    static QVMyLikeSelectorProjectTabBarPanel* create(engine::Size size, BackStackState* state) {
        return engine::create<QVMyLikeSelectorProjectTabBarPanel>(size, state);
    }
    ~QVMyLikeSelectorProjectTabBarPanel() override;
    using ProjectTabBarPanel::init;
    bool init(engine::Size size, BackStackState* state);

    std::string logId() const override { return "qvmylikeselectorprojecttabbarpanel"; }
    void onEnter() override;
    void onExit() override;
    void onSaveInstanceState(BackStackState& state) override;
    // Fills the grid from the stored list without asking the network; the request is made in
    // onEnter.
    void refreshList(bool keepPlace) override;
    void onProjectReported() override;

    /// The list's reply; null when it failed.
    void sampleListReceived(data::ProjectItem* handle);

    // For tests.
    VexlorMultiColumnTableView* getTableView() const { return m_grid.table(); }
    const data::ProjectList& getItems() const { return m_grid.items(); }
    data::ProjectCategory* getCategory() const { return m_pCategory; }

protected:
    // Gives the base class the same handle that asks for the list; it is null until init has run.
    data::ProjectItem* _downloader() const override { return m_pStore; }

private:
    engine::Ref<data::ProjectItem> m_pStore;
    // Names the list both for the request and for reading the stored result, so the two must go on
    // using this one object.
    engine::Ref<data::ProjectCategory> m_pCategory;
    // The outcome of the last reply; it matters only for the message of an empty list.
    bool m_bListFailed = false;
};

class QVMyLikeSelectorTabBarPanelView : public TabBarPanelView {
public:
    static QVMyLikeSelectorTabBarPanelView* create(engine::Size size, float tabBarWidth, BackStackState* state) {
        return engine::create<QVMyLikeSelectorTabBarPanelView>(size, tabBarWidth, state);
    }
    bool init(engine::Size size, float tabBarWidth, BackStackState* state);

protected:
    // The order of the titles must match the tab indexes that createTabPanel compares with.
    QVTabBar::Titles getTabNames() override;
    Node* createTabPanel(int index, engine::Size size, BackStackState* state) override;
};

/// My likes: beside the user's own projects and add-ons, chosen in the same dropdown.
class QVMyLikeSelector : public VexlorLayer, public PublishStateFilterListener {
public:
    static QVMyLikeSelector* create(BackStackState* state) { return engine::create<QVMyLikeSelector>(state); }
    ~QVMyLikeSelector() override;
    using VexlorLayer::init;
    bool init(BackStackState* state);

    void onSaveInstanceState(BackStackState& state) override;
    std::string getTitle() const override { return tr("TEXT_QVTITLE_PROJECTS"); }
    std::string logId() const override { return "qvmylikeselector"; }
    void onFilterChanged(PublishState state) override;
    void onExit() override;

    // For tests.
    QVMyLikeSelectorTabBarPanelView* getPanelView() const { return m_pPanelView; }
    PublishStateFilter* getFilterDropdown() const { return m_pFilter; }

private:
    // Init fails without it, so the other methods use it unchecked.
    engine::Ref<QVMyLikeSelectorTabBarPanelView> m_pPanelView;
    engine::Ref<PublishStateFilter> m_pFilter;
};

}
