#pragma once

#include <string>
#include <vector>

#include "appui/mcaddons/VexlorMyMCAddonCard.h"
#include "appui/myprojects/PublishStateFilter.h"
#include "appui/shell/RouteTypes.h"
#include "data/mcaddons/MyMCAddonManager.h"
#include "widgets/cards/TableViewAdapter.h"
#include "widgets/cards/ViewMoreFooter.h"
#include "widgets/screen/VexlorLayer.h"
#include "widgets/tabs/QVTabBar.h"

class SystemButton;
class SmallStatsBar;

namespace appui {

class ContentTabBar;

/// The user's own Minecraft add-ons, led by a card that starts a new one, narrowed by publish state: the Minecraft
/// tab beside the coding projects. Every operation on an add-on starts here: it checks the connection and the
/// manager's running requests, explains a refusal, and leaves the work to the add-on manager, whose replies come
/// back to this screen. While a dialog about an add-on is open, the list does not change under it.
class QVMyMCAddonSelector : public VexlorLayer,
                            public QVTabBarListener,
                            public data::MyMCAddonManagerListener,
                            public PublishStateFilterListener,
                            public VexlorMyMCAddonCardListener,
                            public VexlorCreateMCAddonCardListener,
                            public ViewMoreFooterListener {
public:
    using Items = data::MyMCAddonList;
    using Adapter = TwoCardTableViewAdapter<Items, data::MyMCAddon, VexlorMyMCAddonCard, VexlorCreateMCAddonCard,
                                            QVMyMCAddonSelector>;
    static constexpr const char* kFilterKey = "mymcaddons.filter";

    static QVMyMCAddonSelector* create(ProjectFilterType filter, BackStackState* state) {
        return engine::create<QVMyMCAddonSelector>(filter, state);
    }
    ~QVMyMCAddonSelector() override;
    using VexlorLayer::init;
    bool init(ProjectFilterType filter, BackStackState* state);

    std::string logId() const override;
    std::string getTitle() const override;
    bool shouldShowDefaultContextMenu() const override { return false; }
    void onSaveInstanceState(BackStackState& state) override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;
    void keyMenuClicked() override {}

    void refreshList(bool keepScrollPosition);
    void refreshAndRetainScroll() { refreshList(true); }
    bool matchesFilterCriteria(const data::MyMCAddon* addon) const;
    /// Sets the filter and the dropdown, without a refresh.
    void setFilter(ProjectFilterType filter);
    void savePersistentInstanceState();
    void restorePersistentInstanceState();

    // Cards, dropdown, tabs, footer.
    void onCardTouched(data::MyMCAddon* addon) override;
    void onCardMenuItemSelected(VexlorMyMCAddonCard* card, ProjectOpType operation) override;
    void onCreateMCAddonCardTouched(data::MyMCAddon* addon) override;
    void onFilterChanged(PublishState state) override;
    void onQVTabBarTabSelected(int index) override;
    void onViewMoreSelected() override;

    // The manager.
    void onMyMCAddonsReceived(bool viewMore) override;
    void onMCAddonScreenshotReceived(const std::string& id) override;
    void onMCAddonDeleted(const std::string& id) override;
    void onMCAddonPublished(const std::string& id) override;
    void onMCAddonUnpublished(const std::string& id) override;
    void onMCAddonClaimed(const std::string& id) override;

    /// Whether a touch on the add-on explains why its submission was declined, rather than opening it.
    static bool shouldShowDeclinedReasons(const data::MyMCAddon* addon);
    void askUserForPublishInfo(data::MyMCAddon* addon);
    void onCreateMCAddonSelected();
    void backClick();

    // For tests and the replies.
    const Items& getItems() const { return m_vItems; }
    ProjectFilterType getFilter() const { return m_filter; }
    PublishStateFilter* getFilterDropdown() const { return m_pFilter; }
    VexlorMultiColumnTableView* getTableView() const { return m_pTable; }
    ContentTabBar* getContentTabBar() const { return m_pTabBar; }
    SystemButton* getSyncButton() const { return m_pSyncButton; }
    ViewMoreFooter* getFooter() const { return m_pFooter; }
    data::MyMCAddonManager* getManager() const { return m_pManager; }
    const std::string& getPendingAddonId() const { return m_sPendingId; }
    VexlorMyMCAddonCard* findCard(std::string_view id) const;
    data::MyMCAddon* findModel(std::string_view id) const;
    void updateCellForId(std::string_view id);

private:
    void _addToolbarItems();
    void _refreshSyncButton();
    void _enableListMenu(bool enabled);
    void _flipCardsToFront();
    void _afterOperation(std::string_view id);
    void _prompt(std::string_view key, bool touchesBack = false);
    static int _storedValue(PublishState state);

    // Operations, after their checks.
    void _open(data::MyMCAddon* addon);
    void _delete(data::MyMCAddon* addon);
    void _publish(data::MyMCAddon* addon);
    /// Whether the request went out.
    bool _unpublish(VexlorMyMCAddonCard* card);
    bool _claim(VexlorMyMCAddonCard* card);
    void _install(data::MyMCAddon* addon);
    void _openInstallDialog();

    // Dialogs. The pending id is held from the moment a dialog opens until it ends, however it ends.
    void _confirmPublish();
    void _confirmDelete();
    void _confirmFixDeclinedReasons();
    void _clearPending();
    void _installDialogClosed();
    void _permissionDialogClosed();

    engine::Ref<data::MyMCAddonManager> m_pManager;
    engine::Ref<VexlorMultiColumnTableView> m_pTable;
    Items m_vItems;
    engine::Ref<Adapter> m_pAdapter;
    engine::Ref<SystemButton> m_pSyncButton;
    engine::Ref<ContentTabBar> m_pTabBar;
    engine::Ref<ViewMoreFooter> m_pFooter;
    engine::Ref<SmallStatsBar> m_pStatsBar;
    engine::Ref<PublishStateFilter> m_pFilter;
    ProjectFilterType m_filter = ProjectFilterType::All;
    std::string m_sPendingId;
    bool m_bLeaving = false;
};

}
