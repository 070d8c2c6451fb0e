/*
 * Builds the profile screen of one publisher: a toolbar row of statistics above a tab view whose
 * panels list shared projects or add-ons. The screen takes its categories from the back stack
 * state and passes them down to the tab view, which gives them to the panel it creates. Statistics
 * travel the other way, from panel to tab view to screen, over bare listener pointers that are
 * cleared on exit. The project panel asks for its list at each entry, and every reply leads to a
 * refill of the grid from the store's cached list.
 */
#include "appui/community/details/QVUserProfile.h"

#include "appui/community/ContentTabBar.h"
#include "appui/mcaddons/community/QVUserProfileMCAddonTabBarPanel.h"
#include "data/AppFeatureFlags.h"
#include "data/mcaddons/MCAddons.h"
#include "data/mcaddons/MyMCAddonManager.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/AddonProjectSource.h"
#include "data/projects/community/ProjectCategory.h"
#include "widgets/indicators/Spinner.h"
#include "widgets/text/Ellipsizer.h"
#include "widgets/toolbar/AttributionToolbar.h"

using namespace engine;

namespace appui {

namespace {

// Written by onSaveInstanceState and read back by init, so both must use the same key.
constexpr std::string_view kPublisherNameKey = "publisherName";
constexpr std::string_view kSelectedTabKey = "selectedTab";
// The same height as CommunityGrid::kCellSize; here it only sizes the footer under the last row.
constexpr float kCellHeight = 305.5f;  // points
// These numbers are compared with the index given to createTabPanel and with the value stored
// under kSelectedTabKey, so renumbering them also changes what a saved state means.
constexpr int kProjectsTab = 0;
constexpr int kAddonsTab = 1;

}

// The projects tab

QVUserProfileProjectTabBarPanel::~QVUserProfileProjectTabBarPanel() = default;

bool QVUserProfileProjectTabBarPanel::init(Size size, data::ProjectCategory* category,
                                           data::AddonProjectSource* addonCategory, BackStackState* state) {
    // A category in the state wins over the argument. The add-on category is taken from the
    // argument alone, since QVUserProfile::init has already looked it up in the state.
    m_pCategory = state && state->getCategory() ? state->getCategory() : category;
    m_pAddonCategory = addonCategory;
    if (!ProjectTabBarPanel::init(size)) return false;
    m_pStore = data::ProjectItem::create();
    // Projects are downloaded into the cache of the list that shows them.
    if (m_pCategory) m_pStore->setUserData(m_pCategory);
    _buildGrid(state);
    return true;
}

void QVUserProfileProjectTabBarPanel::onEnter() {
    ProjectTabBarPanel::onEnter();
    _listenToStore();
    // The target is static, not tied to m_pStore, so it is set before the request goes out and
    // emptied again in onExit.
    data::ProjectItem::setSampleListReceivedTarget(
        weakCall(this, &QVUserProfileProjectTabBarPanel::sampleListReceived));
    // Asked for at every visit, coming back too.
    if (m_pCategory) {
        m_pStore->syncSampleList(m_pCategory);
    } else if (m_pAddonCategory) {
        // Reached only without a project category: when both are present, the project category
        // decides here and in refreshList.
        m_pStore->syncSampleListFromMCAddon(m_pAddonCategory);
    }
    // Shows what is already cached, or the downloading message, while the request is under way.
    refreshList(false);
}

void QVUserProfileProjectTabBarPanel::onExit() {
    ProjectTabBarPanel::onExit();
    data::ProjectItem::setSampleListReceivedTarget({});
    _stopListening();
    m_pStatsListener = nullptr;
    data::ProjectItem::cancelAllPendingStatic(false);
}

void QVUserProfileProjectTabBarPanel::onSaveInstanceState(BackStackState& state) {
    ProjectTabBarPanel::onSaveInstanceState(state);
    m_grid.table()->onSaveInstanceState(state);
}

// A null handle means failure. The flag must be set before refreshList, which reads it to choose
// the message; statistics are passed on only after a success, so a failure leaves the shown totals
// alone.
void QVUserProfileProjectTabBarPanel::sampleListReceived(data::ProjectItem* handle) {
    m_bListFailed = !handle;
    if (handle && m_pStatsListener) {
        m_pStatsListener->onSearchStatsReceived(data::ProjectItem::getSearchStats(m_pCategory, m_pAddonCategory));
    }
    refreshList(true);
    Spinner::hideSpinner();
}

void QVUserProfileProjectTabBarPanel::refreshList(bool keepPlace) {
    // When the table holds the refresh back, this call ends before anything is touched and the
    // lambda runs it later. The test has to precede begin, which empties the items.
    if (m_grid.table()->holdRefresh(keepPlace, [this](bool keep) { refreshList(keep); })) return;
    VexlorMultiColumnTableView* table = m_grid.table();
    // Begin and end form a pair: a return added between them would leave the table's refresh open.
    m_grid.begin(keepPlace);

    data::ProjectList projects;
    // Tells an empty list that the service has confirmed from one that has not arrived yet.
    bool answered = false;
    std::string name;
    if (m_pCategory) {
        projects = data::ProjectItem::getSortedSamplesStatic(m_pCategory);
        answered = data::ProjectItem::hasServerData(m_pCategory);
        name = m_pCategory->getName();
    } else if (m_pAddonCategory) {
        projects = data::ProjectItem::getSortedSamplesFromMcAddon(m_pAddonCategory);
        answered = data::ProjectItem::hasServerDataFromMCaddon(m_pAddonCategory);
        if (const auto* addons = dynamic_cast<const data::MCAddonCategory*>(m_pAddonCategory.get())) {
            name = addons->getName();
        }
    }

    const bool online = VexlorLayer::isConnected();
    // A cached list is still shown when offline or after a failure; the error appears only when
    // there is nothing to show.
    if (projects.empty() && (!online || m_bListFailed)) {
        table->setMessage(tr("TEXT_QVUSERPROJECTS_CONNECT_ERROR"));
    }
    const CommunityProjectGrid::Fill fill = _fillGrid(projects);
    if (fill.shown > 0) {
        // One publisher's list: the cards leave out the name that the title already shows.
        const bool onePublisher = m_pCategory ? !m_pCategory->getUserProjectId().empty()
                                              : m_pAddonCategory && !m_pAddonCategory->getUserMCAddonId().empty();
        // The flag is set after the grid was filled, so the table is reloaded for the cards to
        // take it up.
        if (onePublisher) {
            for (const Ref<data::ProjectItem>& project : m_grid.items()) project->setCameFromUsersProjects(true);
            table->reloadData();
        }
        // An empty group a third of a cell high, about 102 points, leaves room below the last row.
        table->addFooter(makeGroup({0, dp(kCellHeight) / 3}));
    } else if (online && !m_bListFailed) {
        // Four projects offered and none shown means all were blocked. With none offered,
        // allBlocked is false and the choice falls to whether the service has answered.
        if (fill.allBlocked()) {
            table->setMessage(tr("TEXT_QVUSERPROJECTS_ALL_PROJECTS_REPORTED_FORMAT", name));
        } else {
            table->setMessage(answered ? tr("TEXT_QVUSERPROJECTS_NO_PROJECTS_FORMAT", name)
                                       : tr("TEXT_SAMPLES_DOWNLOADING"));
        }
    }
    m_grid.end();
}

void QVUserProfileProjectTabBarPanel::resize(Size size) {
    setContentSize(size);
    m_grid.table()->resizeViewHeight(size.height);
}

// Refills from the cached list without a new request, keeping the reader's place.
void QVUserProfileProjectTabBarPanel::onProjectReported() {
    ProjectTabBarPanel::onProjectReported();
    refreshList(true);
}

// The tabs

bool QVUserProfileTabBarPanelView::init(Size size, float tabBarWidth, BackStackState* state,
                                        data::ProjectCategory* category, data::AddonProjectSource* addonCategory) {
    // The first panel is made during the base's init, so the categories are there before.
    m_pCategory = category;
    m_pAddonCategory = addonCategory;
    // Without Minecraft support the tab bar is not made a child and no height is kept free for it.
    const bool tabs = data::AppFeatureFlags::appSupportsMinecraft();
    return TabBarPanelView::init(size, tabBarWidth, state, {.tabBarIsChild = tabs, .reserveTabBarHeight = tabs});
}

// Affects only panels created afterwards; an existing panel holds its own references to the
// earlier categories.
void QVUserProfileTabBarPanelView::setProjectCategory(data::ProjectCategory* category,
                                                      data::AddonProjectSource* addonCategory) {
    m_pCategory = category;
    m_pAddonCategory = addonCategory;
}

QVTabBar::Titles QVUserProfileTabBarPanelView::getTabNames() {
    return ContentTabBar::getTabNames();
}

// With a state, the saved tab replaces `index`. If none was saved, an add-on category opens tab 1
// and otherwise a project category opens tab 0: index 0 with an add-on category therefore gives
// the add-ons. An unknown tab yields null.
Node* QVUserProfileTabBarPanelView::createTabPanel(int index, Size size, BackStackState* state) {
    int tab = index;
    if (state) {
        const int fallback = m_pAddonCategory ? kAddonsTab : m_pCategory ? kProjectsTab : index;
        tab = state->getInteger(kSelectedTabKey, fallback);
    }
    if (tab == kAddonsTab) {
        auto* addons = QVUserProfileMCAddonTabBarPanel::create(
            size, m_pCategory, dynamic_cast<data::MCAddonCategory*>(m_pAddonCategory.get()), state);
        if (addons) addons->setStatsListener(this);
        return addons;
    }
    if (tab != kProjectsTab) return nullptr;
    auto* panel = QVUserProfileProjectTabBarPanel::create(size, m_pCategory, m_pAddonCategory, state);
    if (panel) panel->setStatsListener(this);
    return panel;
}

// Statistics are dropped while no listener is set, which is the case until the screen's init has
// created this view and again after its onExit.
void QVUserProfileTabBarPanelView::onSearchStatsReceived(const AttributionToolbarStats& stats) {
    if (m_pListener) m_pListener->onStatsReceived(stats);
}

// The screen

QVUserProfile::~QVUserProfile() = default;

// Without a state there is no project category and the publisher's name stays empty. The
// categories are settled first because the menu, the statistics and the tab view below all depend
// on them.
bool QVUserProfile::init(BackStackState* state, data::AddonProjectSource* addonCategory) {
    if (state) {
        m_pCategory = state->getCategory();
        m_sPublisherName = state->getString(kPublisherNameKey);
    }
    // Coming back, the entry holds the add-on category.
    m_pAddonCategory = addonCategory ? addonCategory : state ? state->getMCAddonCategory() : nullptr;
    if (!VexlorLayer::init()) return false;
    setTouchEnabled(true);
    setKeypadEnabled(true);
    _configureBackground(ScreenBackground{.image = "common/blue-my-projects-bg.png"});

    addMenuItem(MenuId::Login);
    if (m_pCategory) addMenuItem(MenuId::Home);
    addMenuItem(MenuId::Logout);
    addMCPermissionsMenuItems();
    addSoundMenuItems();

    // The totals kept from the last visit: the projects' list, or else the add-ons'.
    AttributionToolbarStats stats = data::ProjectItem::getSearchStats(m_pCategory, m_pAddonCategory);
    if (!stats.valid) {
        const engine::Ref<data::MyMCAddonManager> addons = data::MyMCAddonManager::create();
        const auto* category = dynamic_cast<const data::MCAddonCategory*>(m_pAddonCategory.get());
        if (addons) stats = addons->getSearchUserMCAddonsStats(m_pCategory, category);
    }
    // Does nothing if neither source had valid totals; the row then appears with the first valid
    // reply.
    onStatsReceived(stats);

    const float margin = _getSafeMargin(dp(12));
    const float bottom = _getSafeBottomMargin(0);
    // The view stands on the bottom margin, so the height leaves a gap of dp(16) under the
    // toolbar, or dp(10) once the statistics row is there.
    const Size size{windowSize().width - 2 * margin, getSizeExcludingToolbar().height - dp(16) - bottom};
    m_pPanelView =
        QVUserProfileTabBarPanelView::create(size, ContentTabBar::getBarWidth(), state, m_pCategory, m_pAddonCategory);
    if (!m_pPanelView) return false;
    m_pPanelView->setListener(this);
    addAt(this, m_pPanelView.get(), Anchor::BottomLeft, {margin, bottom});
    // The statistics that arrived before the view was there shorten it now.
    if (m_pStatsToolbar) m_pPanelView->setViewHeight(getSizeExcludingToolbar().height - dp(10) - bottom);
    return true;
}

std::string QVUserProfile::getTitle() const {
    // Serves only to measure the text at the title's size. In a window 1000 wide, the title is
    // shortened to fit 700.
    const Ref<Label> measure = makeLabel({}, dp(40));
    return Ellipsizer::ellipsize(tr("TEXT_VEXLORLAYER_USER_PROJECTS_TITLE_FORMAT", m_sPublisherName), measure,
                                 windowSize().width * 0.7f);
}

// The first valid statistics create the row and change the layout; later ones only replace the
// numbers. Without a toolbar nothing is created, so a later call can still do it.
void QVUserProfile::onStatsReceived(const AttributionToolbarStats& stats) {
    if (!stats.valid) return;
    if (m_pStatsToolbar) {
        m_pStatsToolbar->setStats(stats);
        return;
    }
    AppToolbar* toolbar = getToolbar();
    if (!toolbar) return;
    m_pStatsToolbar = AttributionToolbar::create();
    m_pStatsToolbar->setStats(stats);
    toolbar->addChildToolbar(m_pStatsToolbar);
    toolbar->useGradientBackground();
    toolbar->showBackground(true);
    if (m_pPanelView) {
        m_pPanelView->setViewHeight(getSizeExcludingToolbar().height - dp(10) - _getSafeBottomMargin(0));
    }
}

// Stores what init reads back. An add-on source that is not an MCAddonCategory is saved as null.
void QVUserProfile::onSaveInstanceState(BackStackState& state) {
    state.setCategory(m_pCategory);
    state.setMCAddonCategory(dynamic_cast<data::MCAddonCategory*>(m_pAddonCategory.get()));
    state.setString(kPublisherNameKey, m_sPublisherName);
    if (m_pPanelView) m_pPanelView->onSaveInstanceState(state);
}

void QVUserProfile::onExit() {
    VexlorLayer::onExit();
    // The tab view holds a bare pointer to this screen and must not call it after it has left.
    if (m_pPanelView) m_pPanelView->setListener(nullptr);
}

}
