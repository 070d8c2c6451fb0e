#pragma once

#include <string>
#include <vector>

#include "appui/myprojects/PublishStateFilter.h"
#include "appui/projects/cards/VexlorCreateProjectCard.h"
#include "appui/projects/cards/VexlorMyProjectCard.h"
#include "appui/shell/RouteTypes.h"
#include "data/projects/ProjectItem.h"
#include "widgets/cards/TableViewAdapter.h"
#include "widgets/cards/ViewMoreFooter.h"
#include "widgets/dialogs/NameEditor.h"
#include "widgets/screen/VexlorLayer.h"
#include "widgets/tabs/QVTabBar.h"

namespace data {
class ProjectHttpContext;
class ProjectItem;
class ProjectListHttpContext;
class ScreenshotHttpContext;
class SendProjectHttpContext;
}

class SystemButton;

namespace appui {

class ContentTabBar;

/// The user's own projects, led by a tile that starts a new one, narrowed by publish state. Every operation on a
/// project starts here: it checks the connection and running transfers, explains a refusal, and leaves the work to
/// the project store, whose replies come back to this screen.
class QVMyProjectSelector : public VexlorLayer,
                            public PublishStateFilterListener,
                            public VexlorMyProjectCardListener,
                            public VexlorCreateProjectCardListener,
                            public QVTabBarListener,
                            public ViewMoreFooterListener {
public:
    using Items = std::vector<engine::Ref<data::ProjectItem>>;
    using Adapter = TwoCardTableViewAdapter<Items, data::ProjectItem, VexlorMyProjectCard, VexlorCreateProjectCard,
                                            QVMyProjectSelector>;
    static constexpr int kRetryActionTag = 35612;
    static constexpr int kSyncMenuId = 1050;
    static constexpr const char* kFilterKey = "qvmyprojects.filter";
    static constexpr const char* kFeatureUserShownKey = "featureuser.shown";
    static constexpr const char* kConditionalDialogsKey = "settings.secret.show_conditional_dialogs";

    static QVMyProjectSelector* create(ProjectFilterType filter, BackStackState* state) {
        return engine::create<QVMyProjectSelector>(filter, state);
    }
    ~QVMyProjectSelector() override;
    using VexlorLayer::init;
    bool init(ProjectFilterType filter, BackStackState* state);

    std::string logId() const override { return "qvmyprojectselector"; }
    std::string getTitle() const override;
    void onSaveInstanceState(BackStackState& state) override;
    bool onMenuItemSelected(int id) override;
    void onEnter() override;
    void onExit() override;
    void keyBackClicked() override;
    void keyMenuClicked() override {}

    void onFilterChanged(PublishState state) override;
    void onCardTouched(data::ProjectItem* project) override;
    void onCardMenuItemSelected(VexlorMyProjectCard* card, ProjectOpType operation) override;
    void onCreateProjectCardTouched(data::ProjectItem* project) override;
    void onQVTabBarTabSelected(int index) override;
    /// Asks the service for the next page of the list.
    void onViewMoreSelected() override;

    /// Whether a touch on the project shows why its submission was declined, rather than opening it.
    static bool shouldShowDeclinedReasons(const data::ProjectItem* project);
    /// Offers the featured-user dialog once, when a featured project is listed and nothing waits.
    void popupFeatureUserDialog(bool allProjectsAreMods);

    virtual void refreshList(bool keepScrollPosition, bool allowFeatureUserDialog);
    void retrySyncProjectList();
    void syncProjectsSelected(engine::Node* sender = nullptr);

    // For tests and the replies.
    virtual VexlorMyProjectCard* findNode(std::string_view projectId) const;
    data::ProjectItem* findModel(std::string_view projectId) const;
    void updateCellForId(std::string_view projectId);
    const Items& getItems() const { return m_vItems; }
    ProjectFilterType getFilter() const { return m_filter; }
    PublishStateFilter* getFilterDropdown() const { return m_pFilter; }
    VexlorMultiColumnTableView* getTableView() const { return m_pTable; }
    ContentTabBar* getContentTabBar() const { return m_pTabBar; }
    ViewMoreFooter* getFooter() const { return m_pFooter; }
    /// The project whose dialog is open, if any.
    data::ProjectItem* getPendingProject() const { return m_pPending; }

    // The operations of a card.
    void projectSelected(data::ProjectItem* project);
    void renameSelected(VexlorMyProjectCard* card);
    void copySelected(VexlorMyProjectCard* card);
    void deleteSelected(VexlorMyProjectCard* card);
    void upsyncSelected(VexlorMyProjectCard* card);
    void publishSelected(VexlorMyProjectCard* card);
    void unpublishSelected(VexlorMyProjectCard* card);
    void claimSelected(VexlorMyProjectCard* card);
    void likeSelected(VexlorMyProjectCard* card);
    void featureUser(VexlorMyProjectCard* card);

protected:
    void _addToolbarItems();
    void _refreshSyncButton();
    static void _spinWhile(SystemButton& button, bool& turning, bool spinning);
    void _setCompletionTargets();
    static void _clearCompletionTargets();
    void _setFilter(ProjectFilterType filter);
    virtual void _flipCardsToFront();
    virtual void _setTableTouches(bool enabled);
    /// Cancels what the store still has running, and forgets it, before a request of the screen's own.
    static void _cancelPending();
    bool _openInEditor(data::ProjectItem* project);
    void _downloadThenOpen(std::string_view id);
    void _prompt(std::string_view key);

    // Replies of the store.
    void listReceived(data::ProjectListHttpContext* context);
    void projectReceived(data::ProjectHttpContext* context);
    void projectScreenshotReceived(data::ScreenshotHttpContext* context);
    void projectSent(data::SendProjectHttpContext* context);
    void projectUnpublished(data::ProjectHttpContext* context);
    void projectRemoved(data::ProjectHttpContext* context);
    void _projectReceived(data::ProjectHttpContext* context);
    void _uploadCompleted(data::SendProjectHttpContext* context);

    // Dialogs. The pending project is held from the moment a dialog opens until it ends, however it ends.
    void _beginDialog(data::ProjectItem* project) { m_pPending = project; }
    std::string _confirmRename(const editor::ProjectNameDef& name);
    void _confirmPublish();
    void _confirmFixDeclinedReasons();
    void askUserForPublishInfo(data::ProjectItem* project);
    void _showFeatureUserDialog(bool mod);
    void _confirmDelete();
    void _cancelDialog();
    void _dismissDialog() { _cancelDialog(); }

    engine::Ref<VexlorMultiColumnTableView> m_pTable;
    Items m_vItems;
    engine::Ref<Adapter> m_pAdapter;
    engine::Ref<PublishStateFilter> m_pFilter;
    engine::Ref<ContentTabBar> m_pTabBar;
    engine::Ref<ViewMoreFooter> m_pFooter;
    engine::Ref<data::ProjectItem> m_pPending;
    engine::Ref<data::ProjectItem> m_pStore;
    engine::Ref<SystemButton> m_pSyncButton;
    engine::Ref<SystemButton> m_pBusyButton;
    ProjectFilterType m_filter = ProjectFilterType::All;
    bool m_bListReceived = false;
    bool m_bHasFeaturedProject = false;
    bool m_bUseSyncSpinner = true;
    bool m_bSyncing = false;
    bool m_bSyncSpins = false;  // the sync button's icon turns
    bool m_bBusySpins = false;
    bool m_bUploadDownloadPending = false;
    /// A download that opens the project is under way; the store's later call with null is then no second answer.
    bool m_bOpening = false;
    bool m_bLeaving = false;
};

}
