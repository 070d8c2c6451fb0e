/*
 * Keeps the list of the user's projects in step with the project store. refreshList rebuilds the
 * shown items; requests go out through m_pStore, and their answers arrive at the reply methods,
 * which update one card or call refreshList, and then _refreshSyncButton. The targets for these
 * answers are set in init and onEnter and cleared in onExit, so replies are taken only in between.
 * While m_pPending holds the project of an open dialog, refreshList does nothing. The chosen
 * filter lives in m_filter and in the drop-down, and goes to the preferences on exit.
 */
#include "appui/myprojects/QVMyProjectSelector.h"

#include <algorithm>

#include "appui/community/ContentTabBar.h"
#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/account/UserItem.h"
#include "data/mcaddons/MyMCAddonManager.h"
#include "data/net/HttpContexts.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/sync/ViewMorePolicy.h"
#include "data/storage/Prefs.h"
#include "engine/actions/Actions.h"
#include "engine/ui/Menu.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/indicators/SmallStatsBar.h"

using namespace engine;

namespace appui {

namespace {

constexpr Size kCellSize{307.2f, 305.5f};  // points
constexpr Size kFilterSize{184, 52};
constexpr float kRetryDelay = 0.5f;
constexpr float kFooterHeight = 122;  // points

// The number serves both as the stored preference and as the position in the drop-down, so the
// filter values must agree with PublishState: 1 for unpublished and 2 for published.
int filterValue(ProjectFilterType filter) {
    return static_cast<int>(filter);
}

}

// Defined here, where SystemButton and ContentTabBar are complete types; the header only declares
// them, yet holds references to them.
QVMyProjectSelector::~QVMyProjectSelector() = default;

std::string QVMyProjectSelector::getTitle() const {
    return tr("TEXT_TITLE_PROJECTS");
}

bool QVMyProjectSelector::init(ProjectFilterType filter, BackStackState* state) {
    // Not an entry of the list: this item is the one through which the screen sends its requests.
    m_pStore = data::ProjectItem::create();
    if (!VexlorLayer::init()) return false;

    data::Prefs* prefs = data::Prefs::prefs();
    // A filter given by the caller is written first and then read back below, so both ways in
    // share one path. A stored number other than 1 or 2 becomes All, and so does a missing one,
    // which reads as 0. Without Minecraft support the list starts with All whatever is stored.
    if (filter != ProjectFilterType::Stored) prefs->setValue(kFilterKey, filterValue(filter));
    m_filter = ProjectFilterType::All;
    if (data::AppFeatureFlags::appSupportsMinecraft()) {
        const int stored = prefs->getIntValue(kFilterKey, 0);
        m_filter = stored == 1 || stored == 2 ? static_cast<ProjectFilterType>(stored) : ProjectFilterType::All;
    }

    setKeypadEnabled(true);
    setTouchEnabled(true);
    _setCompletionTargets();
    _configureBackground(ScreenBackground{.image = "common/blue-my-projects-bg.png"});
    _addToolbarItems();

    const float toolbarHeight = getToolbar() ? heightOf(getToolbar()) : 0;
    const float margin = _getSafeMargin(dp(12));
    const float bottomMargin = _getSafeBottomMargin(0);
    const Size window = windowSize();

    m_pTabBar = ContentTabBar::create();
    m_pTabBar->setQVTabBarListener(this);
    m_pTabBar->setSelection(ContentTabBar::kCodingTab);
    const bool minecraft = data::AppFeatureFlags::appSupportsMinecraft();
    if (minecraft) {
        const float tabMargin = _getSafeMargin(TabBarUtils::getMarginHack());
        addChild(place(m_pTabBar.get(), Anchor::Left, {tabMargin, window.height - toolbarHeight - dp(34)}),
                 depth::kControls);
    }

    m_pFilter = PublishStateFilter::create(Size(dp(kFilterSize.width), dp(kFilterSize.height)));
    m_pFilter->setPublishState(filterValue(m_filter));
    m_pFilter->setListener(this);
    // The space kept free above the table. With both features on, a toolbar 60 high, a tab bar 80
    // high and dp(68) equal to 68, the table's top edge lies 60 + 40 + 68 = 168 below the window's
    // top. With neither on, it lies directly under the toolbar.
    float topReserve = toolbarHeight + (minecraft ? heightOf(m_pTabBar) / 2 : 0);
    if (data::AppFeatureFlags::appSupportsCommunity()) {
        auto* menu = makeMenu({m_pFilter.get()});
        // With the menu at the origin, the drop-down inside it can be placed in window coordinates
        // below.
        menu->setPosition({});
        addChild(menu, 15);
        place(m_pFilter.get(), Anchor::Right, {window.width - margin, window.height - toolbarHeight - dp(34)});
    }
    if (minecraft || data::AppFeatureFlags::appSupportsCommunity()) topReserve += dp(68);

    // The adapter is given the address of m_vItems, which is why refreshList clears and refills
    // that vector in place.
    m_pAdapter = Adapter::create(&m_vItems, Size(dp(kCellSize.width), dp(kCellSize.height)), this);
    const Size viewSize{window.width - 2 * margin, window.height - topReserve - bottomMargin};
    m_pTable = VexlorMultiColumnTableView::create(m_pAdapter, viewSize);
    m_pTable->setDelegate(m_pAdapter);
    m_pTable->configureVexlorMultiColumnTableView({margin, bottomMargin});
    m_pTable->onRestoreInstanceState(state);
    addChild(m_pTable, depth::kContent);
    // Must exist before refreshList runs, since that resets it and decides whether to attach it.
    m_pFooter = ViewMoreFooter::create({viewSize.width, dp(kFooterHeight)});

    refreshList(false, false);
    return true;
}

void QVMyProjectSelector::_addToolbarItems() {
    AppToolbar* toolbar = getToolbar();
    if (!toolbar) return;
    ::AttributionToolbarStats stats = data::ProjectItem::getMyStats();
    // Without project statistics of their own, users get those of their add-ons. The temporary Ref
    // holds the manager until the statement ends.
    if (!stats.valid) stats = engine::Ref(data::MyMCAddonManager::create())->getMyMCAddonsStats();
    if (stats.valid) {
        auto* bar = SmallStatsBar::create();
        bar->setStats(stats);
        toolbar->addLeft(bar);
    }
    if (data::UserItem::create(true)->isSignedIn()) {
        m_pSyncButton = SystemButton::createWithIcon(SystemButtonType::OrangeSmall, "controls/spinner-arrows-small.png",
                                                     {}, fonts::kBold, dp(20));
        m_pSyncButton->setTarget(this, &QVMyProjectSelector::syncProjectsSelected);
        m_pSyncButton->setScaleDips(16);
        // Hidden until _refreshSyncButton, first called from onEnter, has worked out the state.
        m_pSyncButton->setVisible(false);
        toolbar->addButtonRight(m_pSyncButton);
        addMenuItem(kSyncMenuId, "ide/label-sync.png", tr("TEXT_PROJECTS_SYNC"));
    }
    m_pBusyButton = SystemButton::createWithIcon(SystemButtonType::Invisible, "controls/spinner-small.png", {},
                                                 fonts::kBold, dp(20));
    m_pBusyButton->setVisible(false);
    toolbar->addButtonRight(m_pBusyButton);
    // The main menu stays in the corner, whatever the sync state shows beside it.
    if (getMainMenu()) toolbar->addButtonRight(getMainMenu());
    addMenuItem(MenuId::Login);
    addMenuItem(MenuId::Home);
    addMenuItem(MenuId::Logout);
    addSoundMenuItems();
    toolbar->layout();
}

// The list

void QVMyProjectSelector::refreshList(bool keepScrollPosition, bool allowFeatureUserDialog) {
    // While a dialog waits, its project stays where it is.
    if (m_pPending) return;
    // A refresh that the table holds back comes in again through this call, with the same dialog
    // flag. The table is asked before anything is cleared, so the old cards and their items stay
    // whole until then.
    const auto again = [this, allowFeatureUserDialog](bool keep) { refreshList(keep, allowFeatureUserDialog); };
    if (m_pTable->holdRefresh(keepScrollPosition, again)) return;

    m_vItems.clear();
    m_pTable->startRefresh(keepScrollPosition);
    if (!isConnected()) _cancelPending();
    data::ProjectItem::purgeTempProjectsStatic();
    data::ProjectList projects = data::ProjectItem::getProjectsV1Static();

    if (m_filter != ProjectFilterType::Published) {
        Ref<data::ProjectItem> create = data::ProjectItem::create(data::ProjectItemSpec{});
        // Tag 1 marks the create tile and tag 0 a real project; findModel and
        // projectScreenshotReceived tell them apart by it. The tile goes in before the sorted
        // projects and so keeps the first place.
        create->setTag(1);
        create->setCaption(tr("TEXT_CARD_CREATE_NEW_PROJECT"));
        create->setImage("projects/qv-stack-create.png");
        m_vItems.push_back(create);
    }
    std::ranges::sort(projects, [](const auto& a, const auto& b) { return data::ProjectItem::isMoreRecent(a, b); });

    m_bHasFeaturedProject = false;
    bool allMods = true;
    for (const Ref<data::ProjectItem>& project : projects) {
        // Both flags are worked out before the filter skips anything, so they speak for the whole
        // collection: a featured project that is published still counts while only unpublished
        // ones are listed.
        if (project->facts().isFeatured) m_bHasFeaturedProject = true;
        if (!project->isMinecraftMod()) allMods = false;
        project->setParentSceneIsSyncing(m_bSyncing);
        const bool published = project->facts().isPublished;
        if (m_filter == ProjectFilterType::Unpublished && published) continue;
        if (m_filter == ProjectFilterType::Published && !published) continue;
        project->setTag(0);
        m_vItems.push_back(project);
    }
    m_pTable->reloadData();
    // The footer is detached on each refresh, so one added last time is neither added twice nor
    // left under a narrowed list. Only the unfiltered list gets it back, and only while there are
    // more projects to ask for.
    m_pTable->removeFooter();
    m_pFooter->reset();
    m_pFooter->setListener(nullptr);
    if (m_filter == ProjectFilterType::All && appui::ViewMorePolicy::hasMoreProjects()) {
        m_pFooter->setListener(this);
        m_pTable->addFooter(m_pFooter);
    }
    m_pTable->removeMessage();
    // This happens only under Published, because the create tile fills the first place under the
    // other filters.
    if (m_vItems.empty()) m_pTable->setMessage(tr("TEXT_PROJECTS_PUBLISHED_PROJECT_LIST_EMPTY"));
    m_pTable->endRefresh();

    // This preference alone is enough to call the dialog, even with no featured project and when
    // the caller did not allow it.
    const bool forced = data::Prefs::prefs()->getBoolValue(kConditionalDialogsKey);
    if ((allowFeatureUserDialog && m_bHasFeaturedProject && data::AppFeatureFlags::appSupportsFeatureUser()) ||
        forced) {
        popupFeatureUserDialog(allMods);
    }
}

// The model is read again even if no card shows it at the moment, so a card made later from the
// same item starts from fresh data. An id that is not listed is ignored.
void QVMyProjectSelector::updateCellForId(std::string_view projectId) {
    if (data::ProjectItem* project = findModel(projectId)) {
        project->refreshModel();
        if (VexlorMyProjectCard* card = findNode(projectId)) card->update(project);
    }
}

data::ProjectItem* QVMyProjectSelector::findModel(std::string_view projectId) const {
    for (const Ref<data::ProjectItem>& item : m_vItems) {
        if (item->getTag() == 0 && item->getId() == projectId) return item;
    }
    return nullptr;
}

// Finds only cards that are now children of the table's container, so null does not mean that the
// project is unlisted; findModel answers that. The cast passes over the create tile.
VexlorMyProjectCard* QVMyProjectSelector::findNode(std::string_view projectId) const {
    if (!m_pTable) return nullptr;
    for (Node* child : m_pTable->getContainer()->getChildren()) {
        auto* card = dynamic_cast<VexlorMyProjectCard*>(child);
        if (card && card->getProject() && card->getProject()->getId() == projectId) return card;
    }
    return nullptr;
}

// Changes the choice and the drop-down but not the items, so the caller has to run refreshList
// afterwards.
void QVMyProjectSelector::_setFilter(ProjectFilterType filter) {
    m_filter = filter;
    m_pFilter->setPublishState(filterValue(filter));
}

void QVMyProjectSelector::_flipCardsToFront() {
    for (Node* child : m_pTable->getContainer()->getChildren()) {
        if (auto* card = dynamic_cast<VexlorMyProjectCard*>(child)) card->hideProjectMenu();
    }
}

void QVMyProjectSelector::_setTableTouches(bool enabled) {
    m_pTable->setTouchEnabled(enabled);
}

// The sync and busy buttons

void QVMyProjectSelector::_spinWhile(SystemButton& button, bool& turning, bool spinning) {
    // Only on a change: a refresh while it turns leaves it turning smoothly.
    if (turning == spinning) return;
    button.startSpinning(spinning);
    turning = spinning;
}

// At most one of the two buttons shows. The sync button speaks for unsent work: online only when
// m_bUseSyncSpinner is set, offline whenever something waits. With one new project and one changed
// on the server, count is 2 and the plural text is used. The busy button covers the rest: online
// it spins while a sync runs, and offline with a count of 0 it shows a text without its icon.
// Online with nothing running and nothing waiting, both are hidden.
void QVMyProjectSelector::_refreshSyncButton() {
    const data::UnsyncedProjectInfo unsynced = data::ProjectItem::getUnsyncedProjectInfoStatic();
    const int count = unsynced.numNewSignedIn + unsynced.numSignedInOnServer;
    const bool online = isConnected();
    const bool syncMode = (m_bUseSyncSpinner && online) || (count >= 1 && !online);
    const bool pending = data::ProjectItem::isAppSyncInProgress();

    bool showSync = false;
    bool showBusy = false;
    std::string syncText;
    std::string busyText;
    bool busyIcon = true;
    bool syncSpins = false;
    if (syncMode) {
        if (online && pending) {
            showSync = true;
            syncSpins = true;
            syncText = tr("PROJECTS_SYNCING_TEXT");
        } else if (count == 1) {
            showSync = true;
            syncText = tr(online ? "PROJECTS_SYNC_STATUS_TEXT" : "PROJECTS_SYNC_STATUS_OFFLINE_TEXT");
        } else if (count >= 2) {
            showSync = true;
            syncText =
                tr(online ? "PROJECTS_SYNC_STATUS_PLURAL_TEXT" : "PROJECTS_SYNC_STATUS_OFFLINE_PLURAL_TEXT", count);
        }
    } else if (online) {
        showBusy = pending;
    } else if (count == 0) {
        showBusy = true;
        busyIcon = false;
        busyText = tr("PROJECTS_SYNCOFFLINE_TEXT");
    }
    // A screen built signed out has no sync button.
    if (m_pSyncButton) {
        m_pSyncButton->setVisible(showSync);
        // Offline the button stays enabled, so that a touch reaches syncProjectsSelected and gets
        // its explanation.
        m_pSyncButton->setEnabled(showSync && !(online && pending));
        m_pSyncButton->setText(syncText);
        _spinWhile(*m_pSyncButton, m_bSyncSpins, syncSpins);
    }
    if (m_pBusyButton) {
        m_pBusyButton->setVisible(showBusy);
        m_pBusyButton->setEnabled(false);
        m_pBusyButton->setIconVisible(busyIcon);
        m_pBusyButton->setText(busyText);
        // The busy button spins whenever it shows its icon: a request is on its way.
        _spinWhile(*m_pBusyButton, m_bBusySpins, showBusy && busyIcon);
    }
    if (AppToolbar* toolbar = getToolbar()) toolbar->layout();
}

void QVMyProjectSelector::syncProjectsSelected(Node*) {
    if (ToolbarButtonDropdown* menu = getMainMenu()) menu->showDropdown(false);
    if (!isConnected()) return _prompt("PROJECTS_SYNCINGOFFLINE_TEXT");
    if (data::ProjectItem::isAppSyncInProgress()) return _prompt("TEXT_ERROR_SYNC_IN_PROGRESS");
    // Stays set over the whole batch: refreshList hands it to each project, and projectSent lowers
    // it once no request is pending.
    m_bSyncing = true;
    if (m_pSyncButton) m_pSyncButton->setEnabled(false);
    std::vector<std::string> ids = data::ProjectItem::getAuthorizedPushableProjectIdsStatic();
    // The ids are sent from last to first. Each card is updated after its own send, so that it
    // reads the state left by that call.
    for (auto id = ids.rbegin(); id != ids.rend(); ++id) {
        m_pStore->sendProject(*id);
        updateCellForId(*id);
    }
    _refreshSyncButton();
}

void QVMyProjectSelector::onViewMoreSelected() {
    if (ToolbarButtonDropdown* menu = getMainMenu()) menu->showDropdown(false);
    if (!isConnected()) {
        // Both refusals reset the footer, since no reply will come to do it. After a request that
        // is sent, the refresh in listReceived resets it.
        m_pFooter->reset();
        return _prompt("PROJECTS_SYNCINGOFFLINE_TEXT");
    }
    if (data::ProjectItem::isAppSyncInProgress()) {
        m_pFooter->reset();
        return _prompt("TEXT_ERROR_SYNC_IN_PROGRESS");
    }
    m_pStore->syncProjectList({.viewMore = true});
    // Turns the display over to the busy button, as fetching a page sends none of the user's work.
    m_bUseSyncSpinner = false;
    _refreshSyncButton();
}

void QVMyProjectSelector::retrySyncProjectList() {
    m_pStore->syncProjectList();
}

// Life

void QVMyProjectSelector::_setCompletionTargets() {
    using data::ProjectItem;
    // The targets are set on ProjectItem itself, not on m_pStore, so they also receive answers to
    // requests made through other items.
    ProjectItem::setProjectListReceivedTarget(weakCall(this, &QVMyProjectSelector::listReceived));
    ProjectItem::setProjectReceivedTarget(weakCall(this, &QVMyProjectSelector::projectReceived));
    ProjectItem::setProjectScreenshotReceivedTarget(weakCall(this, &QVMyProjectSelector::projectScreenshotReceived));
    ProjectItem::setSendProjectTarget(weakCall(this, &QVMyProjectSelector::projectSent));
    ProjectItem::setProjectUnpublishedTarget(weakCall(this, &QVMyProjectSelector::projectUnpublished));
    ProjectItem::setProjectRemovedTarget(weakCall(this, &QVMyProjectSelector::projectRemoved));
}

void QVMyProjectSelector::_clearCompletionTargets() {
    using data::ProjectItem;
    ProjectItem::setProjectListReceivedTarget({});
    ProjectItem::setProjectReceivedTarget({});
    ProjectItem::setProjectScreenshotReceivedTarget({});
    ProjectItem::setSendProjectTarget({});
    ProjectItem::setProjectUnpublishedTarget({});
    ProjectItem::setProjectRemovedTarget({});
}

void QVMyProjectSelector::_cancelPending() {
    // Cancelled requests never complete, so the count of pending ones is cleared with them.
    data::ProjectItem::cancelAllPendingStatic(false);
    data::ProjectItem::clearPendingRequests();
}

void QVMyProjectSelector::onEnter() {
    VexlorLayer::onEnter();
    // onExit cleared the targets, so a screen that is entered again has to set them before it
    // sends its request.
    _setCompletionTargets();
    data::ProjectItem::clearPendingRequests();
    m_bUseSyncSpinner = false;
    // The projects themselves are fetched only when none from the server are known yet.
    const bool fetch = data::ProjectItem::numRemoteProjectsStatic() == 0;
    const data::HttpQueueResult result = m_pStore->syncProjectList({.fetchProjects = fetch});
    // The queue is still shutting down and took no request. What is stored locally is shown
    // meanwhile, and the request is made again after half a second. Stopping the tagged action
    // first keeps a second retry from running beside it.
    if (result == data::HttpQueueResult::Stopping && fetch) {
        refreshList(true, true);
        stopActionByTag(kRetryActionTag);
        runAction(
            act::tagged(kRetryActionTag, act::after(kRetryDelay, this, &QVMyProjectSelector::retrySyncProjectList)));
    }
    _refreshSyncButton();
}

void QVMyProjectSelector::onExit() {
    if (m_pFooter) m_pFooter->setListener(nullptr);
    stopActionByTag(kRetryActionTag);
    const PublishState state = m_pFilter->getPublishState();
    // The choice is read from the drop-down, not from m_filter. After a move to the likes it may
    // still show MyLikes, which is stored as 0, so the next visit starts with All.
    const int stored = state == PublishState::Published ? 2 : state == PublishState::Unpublished ? 1 : 0;
    data::Prefs::prefs()->setValue(kFilterKey, stored);
    VexlorLayer::onExit();
    // The targets go before the requests are cancelled, so a completion reported during the
    // cancelling no longer reaches this screen.
    _clearCompletionTargets();
    m_pFilter->setListener(nullptr);
    data::ProjectItem::cancelAllPendingStatic(true);
    data::ProjectItem::clearPendingRequests();
}

void QVMyProjectSelector::onSaveInstanceState(BackStackState& state) {
    // init hands the same state back to the table, so the table alone decides what is kept.
    m_pTable->onSaveInstanceState(state);
}

bool QVMyProjectSelector::onMenuItemSelected(int id) {
    // False tells the caller that the entry was not handled here.
    if (id != kSyncMenuId) return false;
    syncProjectsSelected();
    return true;
}

void QVMyProjectSelector::keyBackClicked() {
    if (closedStandardDialog()) {
        // The prompt tells none of its targets when Back closes it, so its project is let go here.
        _cancelDialog();
        return;
    }
    // The first press sets the flag and leaves; further presses while the screen is going away do
    // nothing, so it goes back only once.
    if (std::exchange(m_bLeaving, true)) return;
    UIController::sharedInstance()->goBack();
}

void QVMyProjectSelector::onFilterChanged(PublishState state) {
    if (state == PublishState::MyLikes) {
        // Where the likes cannot be shown, the list stays as it is.
        if (!UIController::sharedInstance()->goQVMyLikeSelector()) m_pFilter->setPublishState(filterValue(m_filter));
        return;
    }
    m_filter = state == PublishState::Unpublished ? ProjectFilterType::Unpublished
               : state == PublishState::Published ? ProjectFilterType::Published
                                                  : ProjectFilterType::All;
    // Another filter gives another list, so the old scroll position is not kept.
    refreshList(false, true);
}

// Replies

void QVMyProjectSelector::listReceived(data::ProjectListHttpContext* context) {
    // Must come before refreshList, which asks the same policy whether to show the footer again.
    if (context && context->getViewMore()) appui::ViewMorePolicy::updateProjectsToRequest();
    m_bListReceived = true;
    // The sync button may speak for unsent work only once nothing is pending; until then the busy
    // button shows the transfer.
    m_bUseSyncSpinner = data::ProjectItem::numPendingRequests() == 0;
    refreshList(true, true);
    _refreshSyncButton();
}

void QVMyProjectSelector::projectReceived(data::ProjectHttpContext* context) {
    // A reply that names its project touches that one card and spares the rest of the list; null
    // names none, so the list is rebuilt.
    if (context) {
        updateCellForId(context->getProjectId());
    } else {
        refreshList(true, true);
    }
    m_bUseSyncSpinner = data::ProjectItem::numPendingRequests() == 0;
    _refreshSyncButton();
}

void QVMyProjectSelector::projectScreenshotReceived(data::ScreenshotHttpContext* context) {
    if (context) {
        updateCellForId(context->getProjectId());
    } else {
        // A picture that did not come names no project: each card that waited for one reads its folder again, which
        // no longer waits, so that it neither spins for good nor refuses to open.
        for (const Ref<data::ProjectItem>& item : m_vItems) {
            // updateCellForId changes the items but not the vector, so the loop may go on over it.
            // The tag keeps the create tile out.
            if (item->getTag() == 0 && item->isSyncingDown()) updateCellForId(item->getId());
        }
    }
    m_bUseSyncSpinner = data::ProjectItem::numPendingRequests() == 0;
    _refreshSyncButton();
}

void QVMyProjectSelector::projectSent(data::SendProjectHttpContext* context) {
    // Lowered before the refreshes below, which pass the flag on to the projects. In a batch of
    // three uploads it falls with the last reply.
    if (!data::ProjectItem::hasPendingRequests()) m_bSyncing = false;
    if (context && context->getRequestStatus() != data::kRequestOk) {
        // The upload did not arrive: the work stays local, marked to be sent again, and the list stays as it is.
        data::ProjectItem::writeSyncState(context->getProjectDir(), data::ProjectSyncState::NeedsPush);
        refreshList(true, true);
        _prompt(context->serviceIsFull() ? "TEXT_SERVICE_FULL" : "TEXT_SERVER_ERROR");
    } else if (context && context->shouldPublish()) {
        // The list of the other languages has no filter: it shows the shared projects among the others.
        if (m_pFilter) _setFilter(ProjectFilterType::Published);
        refreshList(true, true);
        m_bUseSyncSpinner = true;
    } else {
        refreshList(true, true);
    }
    _refreshSyncButton();
}

void QVMyProjectSelector::projectUnpublished(data::ProjectHttpContext* context) {
    m_bUseSyncSpinner = true;
    // Refreshes after a failure too, so the cards show what is stored; a null context counts as a
    // failure.
    refreshList(true, true);
    if (!context || context->getRequestStatus() != data::kRequestOk) _prompt("TEXT_SERVER_ERROR");
    _refreshSyncButton();
}

void QVMyProjectSelector::projectRemoved(data::ProjectHttpContext* context) {
    // Has to come first: with a pending project refreshList returns at once, and the removed
    // project would stay on the screen.
    m_pPending.reset();
    refreshList(true, true);
    if (!context || context->getRequestStatus() != data::kRequestOk) _prompt("TEXT_SERVER_ERROR");
    _refreshSyncButton();
}

void QVMyProjectSelector::_prompt(std::string_view key) {
    _okPrompt(tr(key));
}

}
