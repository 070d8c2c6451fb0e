/*
 * Shows one publisher's add-ons from what the manager holds, and asks the manager for a fresh
 * answer on entering. Answers and failures come back through the search listener callbacks, which
 * set `m_bFailed` and redraw through `refreshList`. The manager is told of this panel in `init`
 * and again in `onEnter`, and `onExit` takes it off again. `refreshList` uses the table unchecked,
 * so the grid must be built first.
 */
#include "appui/mcaddons/community/QVUserProfileMCAddonTabBarPanel.h"

#include "data/projects/community/ProjectCategory.h"
#include "platform/CppUtil.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace appui {

// The table is checked because `init` can return before the grid is built.
QVUserProfileMCAddonTabBarPanel::~QVUserProfileMCAddonTabBarPanel() {
    if (m_grid.table()) m_grid.table()->setTouchEnabled(false);
}

bool QVUserProfileMCAddonTabBarPanel::init(Size size, data::ProjectCategory* projectCategory,
                                           data::MCAddonCategory* addonCategory, BackStackState* state) {
    // Each category falls back by itself: a state that holds just an add-on category still takes
    // the project category from the argument.
    m_pProjectCategory = state && state->getCategory() ? state->getCategory() : projectCategory;
    m_pAddonCategory = state && state->getMCAddonCategory() ? state->getMCAddonCategory() : addonCategory;
    if (!QVMCAddonTabBarPanel::init(size)) return false;
    m_pManager->setSearchCommunityListener(this);
    _buildGrid(state);
    refreshList(false);
    return true;
}

void QVUserProfileMCAddonTabBarPanel::onEnter() {
    QVMCAddonTabBarPanel::onEnter();
    m_pManager->setSearchCommunityListener(this);
    // A failure from an earlier visit would make an empty list show the offline message while the
    // new search is still running.
    m_bFailed = false;
    m_pManager->searchMCAddonsUserProfile(m_pProjectCategory, m_pAddonCategory);
}

void QVUserProfileMCAddonTabBarPanel::onExit() {
    QVMCAddonTabBarPanel::onExit();
    m_pStatsListener = nullptr;
    m_pManager->setSearchCommunityListener(nullptr);
}

void QVUserProfileMCAddonTabBarPanel::onSaveInstanceState(BackStackState& state) {
    QVMCAddonTabBarPanel::onSaveInstanceState(state);
    m_grid.table()->onSaveInstanceState(state);
    state.setCategory(m_pProjectCategory);
    state.setMCAddonCategory(m_pAddonCategory);
}

// The add-on category's name comes first; with neither category the name is empty.
std::string QVUserProfileMCAddonTabBarPanel::_publisherName() const {
    if (m_pAddonCategory) return m_pAddonCategory->getName();
    return m_pProjectCategory ? m_pProjectCategory->getName() : std::string();
}

void QVUserProfileMCAddonTabBarPanel::refreshList(bool keepPlace) {
    // On a true answer this call ends before `begin`, so no `begin` is left without its `end`. The
    // lambda lets the table start the refresh again.
    if (m_grid.table()->holdRefresh(keepPlace, [this](bool keep) { refreshList(keep); })) return;
    m_grid.begin(keepPlace);
    VexlorMultiColumnTableView* table = m_grid.table();
    const data::MCCommunityAddonList addons =
        m_pManager->getSearchUserProfileMCAddons(m_pProjectCategory, m_pAddonCategory);
    const bool online = data::CppUtil::isConnected();
    // One publisher's list: the cards leave out the name that the title already shows.
    const MCAddonGrid::Fill fill =
        _fillGrid(addons, [](data::MCCommunityAddon* addon) { addon->setShowPublisher(false); });
    // Stored add-ons outlive a lost connection: with five cards to show, a failed search changes
    // nothing on screen. The error needs an empty list.
    if (addons.empty() && (!online || m_bFailed)) {
        table->setMessage(tr("TEXT_QVMCADDON_OFFLINE_ERROR"));
    } else if (fill.shown > 0) {
        table->addFooter(makeGroup({0, dp(MCAddonGrid::kCellSize.height) / 3}));
    } else if (online) {
        // Blocked add-ons are tested first, since a list that is merely hidden is neither loading
        // nor empty.
        if (fill.allBlocked()) {
            table->setMessage(tr("TEXT_QVMCADDON_USER_PROFILE_ALL_REPORTED_FORMAT", _publisherName()));
        } else if (!m_pManager->hasUserProfileServerData(m_pProjectCategory, m_pAddonCategory)) {
            table->setMessage(tr("TEXT_QVMCADDON_DOWNLOADING"));
        } else {
            table->setMessage(tr("TEXT_QVUSERMCADDON_NO_MCADDONS_FORMAT", _publisherName()));
        }
    }
    m_grid.end();
}

void QVUserProfileMCAddonTabBarPanel::onSearchCommunityMCAddonsReceived() {
    m_bFailed = false;
    // The totals go up before the redraw. `onExit` clears this listener and `onEnter` does not
    // restore it, so it has to be set again after an exit.
    if (m_pStatsListener) {
        m_pStatsListener->onSearchStatsReceived(
            m_pManager->getSearchUserMCAddonsStats(m_pProjectCategory, m_pAddonCategory));
    }
    refreshList(true);
}

void QVUserProfileMCAddonTabBarPanel::onSearchCommunityMCAddonsFailed() {
    m_bFailed = true;
    refreshList(true);
}

void QVUserProfileMCAddonTabBarPanel::resize(Size size) {
    setContentSize(size);
    if (m_grid.table()) m_grid.table()->resizeViewHeight(size.height);
}

void QVUserProfileMCAddonTabBarPanel::onMCAddonReported() {
    QVMCAddonTabBarPanel::onMCAddonReported();
    refreshList(true);
}

}
