#pragma once

#include <string>

#include "appui/community/lists/ProjectTabBarPanel.h"
#include "data/projects/AttributionToolbarStats.h"
#include "data/projects/community/BlockedItems.h"
#include "widgets/screen/VexlorLayer.h"
#include "widgets/tabs/TabBarPanelView.h"

class AttributionToolbar;

namespace data {
class AddonProjectSource;
class ProjectCategory;
}

namespace appui {

class QVUserProfileTabBarPanelViewListener {
public:
    virtual void onStatsReceived(const AttributionToolbarStats& stats) = 0;

protected:
    ~QVUserProfileTabBarPanelViewListener() = default;
};

class QVUserProfileProjectTabBarPanelListener {
public:
    virtual void onSearchStatsReceived(const AttributionToolbarStats& stats) = 0;

protected:
    ~QVUserProfileProjectTabBarPanelListener() = default;
};

/// The add-on tab tells its statistics the same way.
using QVUserProfileMCAddonTabBarPanelListener = QVUserProfileProjectTabBarPanelListener;

/// The projects tab of a publisher's profile: every project that they shared, without their name on each card.
class QVUserProfileProjectTabBarPanel : public ProjectTabBarPanel {
public:
    /// The categories of `state` count over the others. Either category may be null; `state` too.
    static QVUserProfileProjectTabBarPanel* create(engine::Size size, data::ProjectCategory* category,
                                                   data::AddonProjectSource* addonCategory, BackStackState* state) {
        return engine::create<QVUserProfileProjectTabBarPanel>(size, category, addonCategory, state);
    }
    ~QVUserProfileProjectTabBarPanel() override;
    using ProjectTabBarPanel::init;
    bool init(engine::Size size, data::ProjectCategory* category, data::AddonProjectSource* addonCategory,
              BackStackState* state);

    std::string logId() const override { return "qvuserprofileprojecttabbarpanel"; }
    void onEnter() override;
    void onExit() override;
    void onSaveInstanceState(BackStackState& state) override;
    void refreshList(bool keepPlace) override;
    void resize(engine::Size size) override;
    void onProjectReported() override;

    /// Not kept alive.
    void setStatsListener(QVUserProfileProjectTabBarPanelListener* listener) { m_pStatsListener = listener; }
    /// The list's reply; null when it failed.
    void sampleListReceived(data::ProjectItem* handle);

    // For tests.
    VexlorMultiColumnTableView* getTableView() const { return m_grid.table(); }
    const data::ProjectList& getItems() const { return m_grid.items(); }

protected:
    data::ProjectItem* _downloader() const override { return m_pStore; }
    /// The profile shows one publisher only.
    bool _showsPublishers() const override { return false; }

private:
    engine::Ref<data::ProjectItem> m_pStore;
    engine::Ref<data::ProjectCategory> m_pCategory;
    engine::Ref<data::AddonProjectSource> m_pAddonCategory;
    QVUserProfileProjectTabBarPanelListener* m_pStatsListener = nullptr;
    bool m_bListFailed = false;
};

/// The tabs of a profile: the publisher's projects, and their add-ons where the app has them.
class QVUserProfileTabBarPanelView : public TabBarPanelView, public QVUserProfileProjectTabBarPanelListener {
public:
    static QVUserProfileTabBarPanelView* create(engine::Size size, float tabBarWidth, BackStackState* state,
                                                data::ProjectCategory* category,
                                                data::AddonProjectSource* addonCategory) {
        return engine::create<QVUserProfileTabBarPanelView>(size, tabBarWidth, state, category, addonCategory);
    }
    using TabBarPanelView::init;
    bool init(engine::Size size, float tabBarWidth, BackStackState* state, data::ProjectCategory* category,
              data::AddonProjectSource* addonCategory);

    void setProjectCategory(data::ProjectCategory* category, data::AddonProjectSource* addonCategory);
    /// Not kept alive: the screen clears it when it leaves.
    void setListener(QVUserProfileTabBarPanelViewListener* listener) { m_pListener = listener; }
    void onSearchStatsReceived(const AttributionToolbarStats& stats) override;

protected:
    QVTabBar::Titles getTabNames() override;
    Node* createTabPanel(int index, engine::Size size, BackStackState* state) override;

private:
    engine::Ref<data::ProjectCategory> m_pCategory;
    engine::Ref<data::AddonProjectSource> m_pAddonCategory;
    QVUserProfileTabBarPanelViewListener* m_pListener = nullptr;
};

/// One publisher's shared work, with the totals of their views, likes and remixes once the service has sent them.
/// A publisher is known only by one of their projects (or add-ons), which the categories name.
class QVUserProfile : public VexlorLayer, public QVUserProfileTabBarPanelViewListener {
public:
    /// Everything comes from `state`; the add-on category too when it carries one.
    static QVUserProfile* create(BackStackState* state, data::AddonProjectSource* addonCategory = nullptr) {
        return engine::create<QVUserProfile>(state, addonCategory);
    }
    ~QVUserProfile() override;
    using VexlorLayer::init;
    bool init(BackStackState* state, data::AddonProjectSource* addonCategory);

    std::string logId() const override { return "qvuserprofile"; }
    std::string getTitle() const override;
    void onSaveInstanceState(BackStackState& state) override;
    void onExit() override;
    void onStatsReceived(const AttributionToolbarStats& stats) override;

    // For tests.
    QVUserProfileTabBarPanelView* getPanelView() const { return m_pPanelView; }
    AttributionToolbar* getStatsToolbar() const { return m_pStatsToolbar; }

private:
    engine::Ref<data::ProjectCategory> m_pCategory;
    engine::Ref<data::AddonProjectSource> m_pAddonCategory;
    engine::Ref<AttributionToolbar> m_pStatsToolbar;
    engine::Ref<QVUserProfileTabBarPanelView> m_pPanelView;
    std::string m_sPublisherName;
};

}
