/*
 * Shows the user's own add-ons as a grid of cards under a publish filter, and keeps the grid and
 * the sync button in step with the manager. refreshList rebuilds the items for init, for a changed
 * filter and for a list that arrives. While m_sPendingId names the add-on of an open dialog,
 * refreshList does nothing, so the end of a dialog or operation has to clear it. A finished
 * operation fetches the list again, and that answer brings the refresh. The chosen filter is kept
 * in the preferences between visits.
 */
#include "appui/mcaddons/QVMyMCAddonSelector.h"

#include <algorithm>
#include <utility>

#include "appui/community/ContentTabBar.h"
#include "appui/community/DeclinedReasonsDialog.h"
#include "appui/mcaddons/MCAddonPublishDialog.h"
#include "appui/mcinstall/MCGrantPermissionsDialog.h"
#include "appui/mcinstall/MCInstallDialogs.h"
#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/content/Privileges.h"
#include "data/mcaddons/MinecraftFileManager.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/sync/ViewMorePolicy.h"
#include "data/storage/Prefs.h"
#include "engine/scene/Director.h"
#include "engine/ui/Menu.h"
#include "runtime/scheduler/Runtime.h"
#include "widgets/buttons/SystemButton.h"
#include "widgets/indicators/SmallStatsBar.h"
#include "widgets/toolbar/AppToolbar.h"
#include "widgets/toolbar/ToolbarButtonDropdown.h"

using namespace engine;

namespace appui {

namespace {

constexpr Size kCellSize{307.2f, 305.5f};  // points
constexpr Size kFilterSize{184, 52};
constexpr float kFooterHeight = 122;
constexpr float kTabCentre = 34;  // points below the toolbar
constexpr float kListRoom = 68;
constexpr int kInitialRows = 24;
constexpr int kFilterDepth = 15;

// Lets only 1 and 2 through and turns the rest into All, so a stored value of 7 shows the whole
// list instead of becoming a filter that nothing handles.
ProjectFilterType filterOf(int value) {
    return value == 1 || value == 2 ? static_cast<ProjectFilterType>(value) : ProjectFilterType::All;
}

}

QVMyMCAddonSelector::~QVMyMCAddonSelector() {
    // The table holds the adapter's raw pointers to the items and to this screen.
    if (m_pTable) {
        m_pTable->setDataSource(nullptr);
        m_pTable->setDelegate(nullptr);
    }
    // The manager would otherwise keep a pointer to a screen that is gone. It is null when init
    // failed before making it.
    if (m_pManager) m_pManager->setListener(nullptr);
}

std::string QVMyMCAddonSelector::logId() const {
    return std::string("qvmymcaddonselector") + '\x13';
}

std::string QVMyMCAddonSelector::getTitle() const {
    return tr("TEXT_QVTITLE_PROJECTS");
}

bool QVMyMCAddonSelector::init(ProjectFilterType filter, BackStackState* state) {
    if (!VexlorLayer::init()) return false;
    m_pManager = data::MyMCAddonManager::create();
    m_pManager->setListener(this);

    data::Prefs* prefs = data::Prefs::prefs();
    // A given filter is written to the preferences and read straight back below, so m_filter comes
    // from there either way. Stored writes nothing and lets the saved choice stand.
    if (filter != ProjectFilterType::Stored) {
        prefs->setValue(kFilterKey, static_cast<int>(filter));
        prefs->flush();
    }
    restorePersistentInstanceState();

    setTouchEnabled(true);
    setKeypadEnabled(true);
    runtime::Runtime::sharedInstance()->init("activities/system/");
    _configureBackground(ScreenBackground{.image = "common/blue-my-projects-bg.png"});
    _addToolbarItems();

    const float toolbarHeight = getToolbar() ? heightOf(getToolbar()) : 0;
    const Size window = windowSize();
    // The tab bar and the filter both use this height, which keeps them on one line.
    const float centreLine = window.height - toolbarHeight - dp(kTabCentre);

    m_pTabBar = ContentTabBar::create();
    m_pTabBar->setQVTabBarListener(this);
    m_pTabBar->setSelection(ContentTabBar::kMinecraftTab);
    addChild(place(m_pTabBar.get(), Anchor::Left, {_getSafeMargin(TabBarUtils::getMarginHack()), centreLine}),
             depth::kControls);

    const float margin = _getSafeMargin(dp(12));
    // Made even where the community is not supported, since setFilter, savePersistentInstanceState
    // and onExit use it without a null check. Only putting it on the screen depends on the flag.
    m_pFilter = PublishStateFilter::create(dpSize(kFilterSize.width, kFilterSize.height));
    m_pFilter->setListener(this);
    if (data::AppFeatureFlags::appSupportsCommunity()) {
        Menu* menu = makeMenu({m_pFilter.get()});
        menu->setPosition({});
        addChild(menu, kFilterDepth);
        // The anchor is the centre, so half the width comes off as well. In a window 1000 wide,
        // with a margin of 12 and a filter 184 wide, the centre is at 1000 - 12 - 92 = 896 and the
        // right edge at 988.
        place(m_pFilter.get(), Anchor::Center, {window.width - margin - widthOf(m_pFilter) / 2, centreLine});
    }

    const float bottom = _getSafeBottomMargin(0);
    const Size cell = dpSize(kCellSize.width, kCellSize.height);
    m_pAdapter = Adapter::create(&m_vItems, cell, this);
    const Size view{window.width - 2 * margin,
                    window.height - toolbarHeight - heightOf(m_pTabBar) / 2 - dp(kListRoom) - bottom};
    m_pTable = VexlorMultiColumnTableView::create(m_pAdapter, view);
    m_pTable->setDelegate(m_pAdapter);
    m_pTable->setColCount(3);
    m_pTable->configureVexlorMultiColumnTableView({margin, bottom});
    m_pTable->setContentSize({view.width, cell.height * kInitialRows});
    m_pTable->onRestoreInstanceState(state);
    addChild(m_pTable, depth::kContent);

    // The dropdown follows the filter; my likes is a screen of its own, so it keeps what it shows.
    setFilter(filter == ProjectFilterType::Stored ? m_filter : filter);
    // refreshList resets the footer without a null check, so the footer has to exist before the
    // call below.
    m_pFooter = ViewMoreFooter::create({view.width, dp(kFooterHeight)});

    refreshList(false);
    return true;
}

void QVMyMCAddonSelector::_addToolbarItems() {
    AppToolbar* toolbar = getToolbar();
    if (toolbar) {
        ::AttributionToolbarStats stats = m_pManager->getMyMCAddonsStats();
        // The add-on statistics come first and the project statistics stand in when those are not
        // valid. With neither, the bar is left out.
        if (!stats.valid) stats = data::ProjectItem::getMyStats();
        if (stats.valid) {
            m_pStatsBar = SmallStatsBar::create();
            m_pStatsBar->setStats(stats);
            toolbar->addLeft(m_pStatsBar);
        }
        m_pSyncButton = SystemButton::createWithIcon(SystemButtonType::Invisible, "controls/spinner-small.png", {},
                                                     fonts::kBold, dp(20), colors::kWhite);
        // Hidden until _refreshSyncButton, called from onEnter, finds something to show.
        m_pSyncButton->setVisible(false);
        toolbar->addButtonRight(m_pSyncButton);
        // The screen places the main menu itself, after the sync button.
        if (getMainMenu()) toolbar->addButtonRight(getMainMenu());
    }
    addMenuItem(MenuId::Login);
    addMenuItem(MenuId::Home);
    addMenuItem(MenuId::Logout);
    addMCPermissionsMenuItems();
    addSoundMenuItems();
    // Laid out last, once the menu items have been added too.
    if (toolbar) toolbar->layout();
}

// The filter

void QVMyMCAddonSelector::setFilter(ProjectFilterType filter) {
    if (filter == ProjectFilterType::Stored) return;  // the dropdown keeps what it shows
    m_filter = filterOf(static_cast<int>(filter));
    m_pFilter->setPublishState(static_cast<int>(m_filter));
}

// The way back from filterOf: published is 2, unpublished is 1 and other states, my likes among
// them, are 0. Each result reads back as a filter that this list can show.
int QVMyMCAddonSelector::_storedValue(PublishState state) {
    return state == PublishState::Published ? 2 : state == PublishState::Unpublished ? 1 : 0;
}

void QVMyMCAddonSelector::savePersistentInstanceState() {
    data::Prefs* prefs = data::Prefs::prefs();
    // Saves what the dropdown shows, not m_filter.
    prefs->setValue(kFilterKey, _storedValue(m_pFilter->getPublishState()));
    prefs->flush();
}

void QVMyMCAddonSelector::restorePersistentInstanceState() {
    // With nothing saved the default 0 gives All.
    m_filter = filterOf(data::Prefs::prefs()->getIntValue(kFilterKey, 0));
}

bool QVMyMCAddonSelector::matchesFilterCriteria(const data::MyMCAddon* addon) const {
    if (m_filter == ProjectFilterType::Unpublished) return !addon->isPublished();
    if (m_filter == ProjectFilterType::Published) return addon->isPublished();
    return true;
}

void QVMyMCAddonSelector::onFilterChanged(PublishState state) {
    // My likes is not a filter of this list, so m_filter keeps its value and the dropdown can be
    // put back from it.
    if (state == PublishState::MyLikes) {
        // Where the likes cannot be shown, the list stays as it is.
        if (!UIController::sharedInstance()->goQVMyLikeSelector())
            m_pFilter->setPublishState(static_cast<int>(m_filter));
        return;
    }
    m_filter = filterOf(static_cast<int>(state));
    refreshList(false);
}

// The list

void QVMyMCAddonSelector::refreshList(bool keepScrollPosition) {
    // While a dialog about an add-on is open, the grid stays as it is.
    if (!m_sPendingId.empty()) return;
    // When the table puts the refresh off, the lambda goes by the keep that the table hands it,
    // not by the one of this call.
    if (m_pTable->holdRefresh(keepScrollPosition, [this](bool keep) { refreshList(keep); })) return;
    // There is no return between here and endRefresh, and none should be added: the table would be
    // left in the middle of its refresh.
    m_pTable->startRefresh(keepScrollPosition);
    // Cancelled requests never answer, so their count goes with them: else the screen would wait for them for good.
    if (!isConnected()) m_pManager->cancelAllPendingRequests(true);

    m_vItems.clear();
    data::ProjectItem::purgeTempProjectsStatic();
    Items addons = m_pManager->getMyMCAddons();
    // Newest first. The sort is stable, so add-ons that rank alike stay in the manager's order and
    // do not swap places between refreshes.
    std::ranges::stable_sort(addons, [](const auto& a, const auto& b) { return data::MyMCAddon::isMoreRecent(a, b); });

    // The card for a new add-on leads the list under All and Unpublished and is left out under
    // Published.
    if (m_filter != ProjectFilterType::Published) {
        Ref<data::MyMCAddon> create = data::MyMCAddon::create();
        // Tag 1 marks the create card and tag 0 a real add-on. findModel relies on this to pass
        // over the create card.
        create->setTag(1);
        create->setCreateCaption(tr("TEXT_CARD_CREATE_NEW_MCADDON"));
        create->setCreateImage("projects/qv-mc-stack-create.png");
        m_vItems.push_back(create);
    }
    int published = 0;
    for (const Ref<data::MyMCAddon>& addon : addons) {
        // Asked for before the filter is applied, so add-ons that are hidden now get their
        // pictures too. onMCAddonScreenshotReceived updates the card when one arrives.
        if (!addon->hasScreenshot()) m_pManager->fetchMCAddonScreenshot(addon->getId());
        if (addon->isPublished()) ++published;
        if (!matchesFilterCriteria(addon)) continue;
        addon->setTag(0);
        m_vItems.push_back(addon);
    }

    m_pTable->reloadData();
    // The footer is taken off and its listener dropped on each refresh, then both come back only
    // for the unfiltered list when there is more to ask for. A filter change thus cannot leave an
    // old footer behind.
    m_pTable->removeFooter();
    m_pFooter->reset();
    m_pFooter->setListener(nullptr);
    if (m_filter == ProjectFilterType::All && ViewMorePolicy::hasMoreMCAddons()) {
        m_pFooter->setListener(this);
        m_pTable->addFooter(m_pFooter);
    }
    m_pTable->removeMessage();
    // The Published list has no create card, so with three add-ons and none of them published the
    // grid is bare and needs this text.
    if (m_filter == ProjectFilterType::Published && published == 0) {
        m_pTable->setMessage(tr("TEXT_MCADDON_PUBLISHED_PROJECT_LIST_EMPTY"));
    } else if (m_vItems.empty()) {
        m_pTable->setMessage(tr("TEXT_MCADDON_PROJECT_LIST_EMPTY"));
    }
    m_pTable->endRefresh();
}

// Looks through the shown items only, so an add-on that the filter hides gives null, as does the
// create card.
data::MyMCAddon* QVMyMCAddonSelector::findModel(std::string_view id) const {
    for (const Ref<data::MyMCAddon>& item : m_vItems) {
        if (item->getTag() == 0 && item->getId() == id) return item;
    }
    return nullptr;
}

VexlorMyMCAddonCard* QVMyMCAddonSelector::findCard(std::string_view id) const {
    if (!m_pTable || id.empty()) return nullptr;
    // The container may hold children of other kinds, which the cast passes over. Null means that
    // no card there shows this add-on at the moment.
    for (Node* child : m_pTable->getContainer()->getChildren()) {
        auto* card = dynamic_cast<VexlorMyMCAddonCard*>(child);
        if (card && card->getMyMCAddon() && card->getMyMCAddon()->getId() == id) return card;
    }
    return nullptr;
}

void QVMyMCAddonSelector::updateCellForId(std::string_view id) {
    data::MyMCAddon* addon = findModel(id);
    if (!addon) return;
    // Updates the single card in place, which spares a reload and leaves the scroll position
    // alone.
    if (VexlorMyMCAddonCard* card = findCard(id)) card->update(addon);
}

void QVMyMCAddonSelector::_flipCardsToFront() {
    for (Node* child : m_pTable->getContainer()->getChildren()) {
        if (auto* card = dynamic_cast<VexlorMyMCAddonCard*>(child)) card->hideProjectMenu();
    }
}

void QVMyMCAddonSelector::_enableListMenu(bool enabled) {
    m_pTable->setTouchEnabled(enabled);
}

// The sync button

void QVMyMCAddonSelector::_refreshSyncButton() {
    // There is no button when the screen has no toolbar.
    if (!m_pSyncButton) return;
    const bool online = isConnected();
    // Tested before the sync, so a lost connection shows its text even while the manager still
    // counts a sync as running. Each branch sets both the icon and the spinning or hides the
    // button, so nothing stays over from the state before.
    if (!online) {
        m_pSyncButton->setVisible(true);
        m_pSyncButton->setEnabled(false);
        m_pSyncButton->startSpinning(false);
        m_pSyncButton->setIconVisible(false);
        m_pSyncButton->setText(tr("PROJECTS_SYNCOFFLINE_TEXT"));
    } else if (m_pManager->isAppSyncInProgress()) {
        m_pSyncButton->setVisible(true);
        m_pSyncButton->setEnabled(false);
        m_pSyncButton->setText({});
        m_pSyncButton->setIconVisible(true);
        m_pSyncButton->startSpinning(true);
    } else {
        m_pSyncButton->startSpinning(false);
        m_pSyncButton->setVisible(false);
    }
    // The button's visibility and text have just changed, so its neighbours have to be placed
    // again.
    if (AppToolbar* toolbar = getToolbar()) toolbar->layout();
}

// Life

void QVMyMCAddonSelector::onEnter() {
    VexlorLayer::onEnter();
    data::ProjectItem::clearPendingRequests();
    // onExit took the listener off, so it is set again before the fetch that will answer to it.
    m_pManager->setListener(this);
    m_pManager->fetchMyMCAddonsList(false);
    // Comes after the fetch, so that a sync it has started already shows.
    _refreshSyncButton();
}

void QVMyMCAddonSelector::onExit() {
    m_pFooter->setListener(nullptr);
    savePersistentInstanceState();
    VexlorLayer::onExit();
    // Taken off before the cancelling below, so that cancelled requests cannot call back into a
    // screen that is leaving.
    m_pManager->setListener(nullptr);
    m_pManager->cancelAllPendingRequests(false);
    m_pFilter->setListener(nullptr);
}

void QVMyMCAddonSelector::onSaveInstanceState(BackStackState& state) {
    m_pTable->onSaveInstanceState(state);
}

void QVMyMCAddonSelector::keyBackClicked() {
    // One press does one thing: it closes the open dialog or leaves the screen, not both.
    if (closedStandardDialog()) {
        // Back closes the question without telling its targets, so its add-on is let go here.
        m_sPendingId.clear();
        return;
    }
    backClick();
}

void QVMyMCAddonSelector::backClick() {
    // exchange sets the flag and returns its old value, so a second press while the screen is
    // leaving does not go back twice.
    if (std::exchange(m_bLeaving, true)) return;
    UIController::sharedInstance()->goBack();
}

void QVMyMCAddonSelector::onQVTabBarTabSelected(int index) {
    if (index != ContentTabBar::kCodingTab || m_bLeaving) return;
    // The flag takes the outcome of the navigation. If the projects screen does not open, this
    // screen stays usable and the tab bar returns to its own tab.
    m_bLeaving = UIController::sharedInstance()->goQVProjects(ProjectFilterType::Stored);
    if (!m_bLeaving) m_pTabBar->setSelection(ContentTabBar::kMinecraftTab);
}

void QVMyMCAddonSelector::onViewMoreSelected() {
    if (ToolbarButtonDropdown* menu = getMainMenu()) menu->showDropdown(false);
    if (!isConnected()) {
        // No request goes out when offline or during a sync, so no answer would come to reset the
        // footer through refreshList. Both refusals therefore reset it themselves.
        m_pFooter->reset();
        return _prompt("TEXT_MCADDON_VIEWMORE_ERROR_OFFLINE");
    }
    if (m_pManager->isAppSyncInProgress()) {
        m_pFooter->reset();
        return _prompt("TEXT_MCADDON_VIEWMORE_ERROR_SYNC_IN_PROGRESS");
    }
    m_pManager->fetchMyMCAddonsList(true);
    _refreshSyncButton();
}

void QVMyMCAddonSelector::_prompt(std::string_view key, bool touchesBack) {
    PromptOptions options;
    // Whichever way the prompt closes, the list takes touches again. Without touchesBack neither
    // callback is set and the list's touch state is left as it is.
    if (touchesBack) options.accepted = options.dismissed = [this] { _enableListMenu(true); };
    _okPrompt(tr(key), std::move(options));
}

// The manager

void QVMyMCAddonSelector::onMyMCAddonsReceived(bool viewMore) {
    // Updated before refreshList, which asks the same policy whether to put the footer back.
    if (viewMore) ViewMorePolicy::updateMCAddonsToRequest();
    refreshList(true);
    _refreshSyncButton();
}

void QVMyMCAddonSelector::onMCAddonScreenshotReceived(const std::string& id) {
    updateCellForId(id);
    _refreshSyncButton();
}

void QVMyMCAddonSelector::_afterOperation(std::string_view id) {
    (void)id;
    // Cleared before the fetch, because refreshList returns at once while an id is pending and the
    // new list would then arrive without being shown. Deleting, publishing, unpublishing and
    // claiming all end here.
    m_sPendingId.clear();
    m_pManager->fetchMyMCAddonsList(false);
    _refreshSyncButton();
}

void QVMyMCAddonSelector::onMCAddonDeleted(const std::string& id) {
    _afterOperation(id);
}

void QVMyMCAddonSelector::onMCAddonPublished(const std::string& id) {
    _afterOperation(id);
}

void QVMyMCAddonSelector::onMCAddonUnpublished(const std::string& id) {
    _afterOperation(id);
}

void QVMyMCAddonSelector::onMCAddonClaimed(const std::string& id) {
    _afterOperation(id);
}

}
