/*
 * Shows the community projects the user liked, with a dropdown that leads away to the user's own
 * lists. The screen builds a tab view, and the tab view makes a panel for the tab it is asked for.
 * On entering, the projects panel sets a static reply target, asks for the list through its own
 * handle and fills the grid from what is already stored; the reply then fills it again. Because
 * the target is shared by the whole class ProjectItem, it is set in onEnter and taken back in
 * onExit.
 */
#include "appui/community/details/QVMyLikeSelector.h"

#include "appui/community/ContentTabBar.h"
#include "appui/mcaddons/community/QVMyLikeSelectorMCAddonTabBarPanel.h"
#include "appui/shell/UIController.h"
#include "data/AppFeatureFlags.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/ProjectCategory.h"
#include "widgets/indicators/Spinner.h"

using namespace engine;

namespace appui {

namespace {

constexpr Size kFilterSize{184, 52};  // points
constexpr int kFilterDepth = 15;

}

// The projects tab

QVMyLikeSelectorProjectTabBarPanel::~QVMyLikeSelectorProjectTabBarPanel() = default;

bool QVMyLikeSelectorProjectTabBarPanel::init(Size size, BackStackState* state) {
    if (!ProjectTabBarPanel::init(size)) return false;
    // Asked for as "published:mylikes".
    m_pCategory = data::ProjectCategory::create({.id = "mylikes", .name = "unused", .published = true});
    // This handle stands for no project: it has neither id nor path and serves to send the list
    // request for the category.
    m_pStore = data::ProjectItem::create();
    m_pStore->setUserData(m_pCategory);
    _buildGrid(state);
    return true;
}

void QVMyLikeSelectorProjectTabBarPanel::onEnter() {
    ProjectTabBarPanel::onEnter();
    _listenToStore();
    data::ProjectItem::setSampleListReceivedTarget(
        weakCall(this, &QVMyLikeSelectorProjectTabBarPanel::sampleListReceived));
    // Until the reply, the list shows what the last one left.
    m_pStore->syncSampleList(m_pCategory);
    // Entering starts the list afresh, while a reply or a report passes true to keep the place the
    // user has scrolled to.
    refreshList(false);
}

void QVMyLikeSelectorProjectTabBarPanel::onExit() {
    ProjectTabBarPanel::onExit();
    // Cleared before the cancelling below, so that whatever the cancelling still reports finds no
    // target here.
    data::ProjectItem::setSampleListReceivedTarget({});
    _stopListening();
    // False leaves out the shutdown mark, with which later downloads would be refused.
    data::ProjectItem::cancelAllPendingStatic(false);
}

void QVMyLikeSelectorProjectTabBarPanel::onSaveInstanceState(BackStackState& state) {
    ProjectTabBarPanel::onSaveInstanceState(state);
    m_grid.table()->onSaveInstanceState(state);
}

void QVMyLikeSelectorProjectTabBarPanel::sampleListReceived(data::ProjectItem* handle) {
    // Kept for refreshList, which words an empty list differently after a failure; the next good
    // reply sets it back to false.
    m_bListFailed = !handle;
    refreshList(true);
    Spinner::hideSpinner();
}

void QVMyLikeSelectorProjectTabBarPanel::refreshList(bool keepPlace) {
    // When the table holds the refresh back, nothing is filled now, and the callback runs this
    // method again with the flag the table hands it.
    if (m_grid.table()->holdRefresh(keepPlace, [this](bool keep) { refreshList(keep); })) return;
    m_grid.begin(keepPlace);
    const CommunityProjectGrid::Fill fill = _fillGrid(data::ProjectItem::getSortedSamplesStatic(m_pCategory));
    // The message depends on why nothing shows. With 0 offered while offline, the list is unknown
    // and the download text appears; with 5 offered and 0 shown, the list is known, so the text
    // for no liked projects appears even offline.
    if (fill.shown == 0) {
        // A list that could not be fetched is not said to be empty.
        const bool unknown = fill.offered == 0 && (!VexlorLayer::isConnected() || m_bListFailed);
        m_grid.table()->setMessage(tr(unknown ? "TEXT_SAMPLES_DOWNLOAD" : "COMMUNITY_NO_LIKED_PROJECTS"));
    }
    m_grid.end();
}

void QVMyLikeSelectorProjectTabBarPanel::onProjectReported() {
    ProjectTabBarPanel::onProjectReported();
    refreshList(true);
}

// The tabs

bool QVMyLikeSelectorTabBarPanelView::init(Size size, float tabBarWidth, BackStackState* state) {
    // One flag steers both options, and the screen's init reads the same flag for the dropdown's
    // row. They must agree, or the list would lose height twice or run under the dropdown.
    const bool tabs = data::AppFeatureFlags::appSupportsMinecraft();
    return TabBarPanelView::init(size, tabBarWidth, state, {.tabBarIsChild = tabs, .reserveTabBarHeight = tabs});
}

QVTabBar::Titles QVMyLikeSelectorTabBarPanelView::getTabNames() {
    return ContentTabBar::getTabNames();
}

Node* QVMyLikeSelectorTabBarPanelView::createTabPanel(int index, Size size, BackStackState* state) {
    if (index == ContentTabBar::kMinecraftTab) return QVMyLikeSelectorMCAddonTabBarPanel::create(size, state);
    // An index that is neither of the two tabs gets no panel.
    if (index != ContentTabBar::kCodingTab) return nullptr;
    return QVMyLikeSelectorProjectTabBarPanel::create(size, state);
}

// The screen

QVMyLikeSelector::~QVMyLikeSelector() = default;

bool QVMyLikeSelector::init(BackStackState* state) {
    if (!VexlorLayer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    _configureBackground(ScreenBackground{.image = "common/blue-my-projects-bg.png"});
    addMenuItem(MenuId::Login);
    addMenuItem(MenuId::Home);
    addMenuItem(MenuId::Logout);
    addSoundMenuItems();

    const float margin = _getSafeMargin(dp(12));
    const float bottom = _getSafeBottomMargin(0);
    const Size window = windowSize();
    const float below = getSizeExcludingToolbar().height;
    // Without the tab bar, whose row the dropdown shares, the list starts below the dropdown.
    const float dropdownRow = data::AppFeatureFlags::appSupportsMinecraft() ? 0 : dp(68);
    // In dp, with 700 below the toolbar and no bottom margin, the panel is 700 - 10 = 690 high
    // with the tab bar and 690 - 68 = 622 without it.
    m_pPanelView = QVMyLikeSelectorTabBarPanelView::create(
        {window.width - 2 * margin, below - dp(10) - bottom - dropdownRow}, ContentTabBar::getBarWidth(), state);
    if (!m_pPanelView) return false;
    addAt(this, m_pPanelView.get(), Anchor::BottomLeft, {margin, bottom});

    m_pFilter = PublishStateFilter::create(Size(dp(kFilterSize.width), dp(kFilterSize.height)));
    // Set before the listener, so that this first choice is not reported to onFilterChanged.
    m_pFilter->setPublishState(PublishState::MyLikes);
    m_pFilter->setListener(this);
    Menu* menu = makeMenu({m_pFilter.get()});
    addChild(menu, kFilterDepth);
    // 34 is half of the 68 row: a dropdown 52 high, centred there, leaves 8 free above and below.
    place(m_pFilter.get(), Anchor::Right,
          {window.width - _getSafeMargin(TabBarUtils::getMarginHack()), below - dp(34)});
    return true;
}

void QVMyLikeSelector::onSaveInstanceState(BackStackState& state) {
    m_pPanelView->onSaveInstanceState(state);
}

void QVMyLikeSelector::onExit() {
    VexlorLayer::onExit();
    m_pFilter->setListener(nullptr);
}

void QVMyLikeSelector::onFilterChanged(PublishState state) {
    // This is the screen's own entry, so there is nowhere to go. The return also ends the matter
    // when the reset at the bottom of this method reports back here.
    if (state == PublishState::MyLikes) return;
    UIController* router = UIController::sharedInstance();
    // The user's lists start with their own filter, not with the entry chosen here.
    bool opened = false;
    // The open tab decides between add-ons and projects; the chosen state itself is not passed on.
    switch (m_pPanelView->getSelection()) {
        case ContentTabBar::kMinecraftTab: opened = router->goQVMyMCAddonSelector(ProjectFilterType::Stored); break;
        case ContentTabBar::kCodingTab: opened = router->goQVProjects(ProjectFilterType::Stored); break;
        default: break;
    }
    // Where nothing opened, the dropdown goes on saying where the user is.
    if (!opened) m_pFilter->setPublishState(PublishState::MyLikes);
}

}
