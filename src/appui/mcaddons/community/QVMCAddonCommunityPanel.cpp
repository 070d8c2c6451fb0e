/*
 * Fills the grid from the manager's stored list for m_pCategory, while a search for the same
 * category runs. The answer or the failure comes back through the listener calls, which set
 * m_bFailed and refill the grid. refreshList() is the one place that draws, and it picks the
 * message for an empty grid from the stored list, the connection, m_bFailed and the blocked
 * add-ons.
 */
#include "appui/mcaddons/community/QVMCAddonCommunityPanel.h"

#include "engine/render/TextureCache.h"
#include "platform/CppUtil.h"
#include "util/files/Files.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace appui {

QVMCAddonCommunityPanel::~QVMCAddonCommunityPanel() {
    // The base init can fail before _buildGrid() runs, so there may be no table.
    if (m_grid.table()) m_grid.table()->setTouchEnabled(false);
}

bool QVMCAddonCommunityPanel::init(Size size, data::MCAddonCategory* category, BackStackState* state) {
    m_pCategory = category ? category : data::MCAddonCategory::create({}, {}, true);
    if (!QVMCAddonTabBarPanel::init(size)) return false;
    m_pManager->setSearchCommunityListener(this);
    _buildGrid(state);
    return true;
}

void QVMCAddonCommunityPanel::onEnter() {
    QVMCAddonTabBarPanel::onEnter();
    // Set again on each entry because onExit() clears it, and before the search so that its answer
    // finds the panel.
    m_pManager->setSearchCommunityListener(this);
    m_bFailed = false;
    m_pManager->searchMCAddonsCommunity(m_pCategory);
    refreshList(false);
}

void QVMCAddonCommunityPanel::onExit() {
    QVMCAddonTabBarPanel::onExit();
    // Cleared before the cancel, so that nothing the cancel sets off reaches this panel as
    // listener.
    m_pManager->setSearchCommunityListener(nullptr);
    m_pManager->cancelAllPendingRequests(false);
}

void QVMCAddonCommunityPanel::onSaveInstanceState(BackStackState& state) {
    QVMCAddonTabBarPanel::onSaveInstanceState(state);
    m_grid.table()->onSaveInstanceState(state);
}

void QVMCAddonCommunityPanel::refreshList(bool keepFromEnd) {
    // When the table holds the refresh, this call stops here and the callback runs it later.
    if (m_grid.table()->holdRefresh(keepFromEnd, [this](bool keep) { refreshList(keep); })) return;
    m_grid.begin(keepFromEnd);
    VexlorMultiColumnTableView* table = m_grid.table();
    const data::MCCommunityAddonList stored = m_pManager->getSearchCommunityMCAddons(m_pCategory);
    const bool online = data::CppUtil::isConnected();
    const MCAddonGrid::Fill fill = _fillGrid(stored);
    if (stored.empty() && (!online || m_bFailed)) {
        table->setMessage(tr("TEXT_QVCOMMUNITYMCADDONS_DOWNLOAD"));
    } else if (online && fill.shown == 0) {
        // For example, three stored add-ons that are all blocked give the reported message, not
        // the one for an empty list.
        if (fill.allBlocked()) {
            table->setMessage(tr("TEXT_QVMCADDON_USER_PROFILE_ALL_REPORTED"));
        } else {
            // A list that the service has answered empty is not said to be coming.
            const bool answered = runtime::Utils::fileExists(m_pCategory->getDir() +
                                                             std::string(data::MyMCAddonManager::kCommunityListFile));
            table->setMessage(tr(answered ? "TEXT_QVMCADDON_NONE" : "TEXT_QVMCADDON_DOWNLOADING"));
        }
    }
    m_grid.end();
}

void QVMCAddonCommunityPanel::onFiltersChanged(data::MCAddonCategory* category) {
    if (category) m_pCategory = category;
    // Must precede the new search, which it would otherwise cancel too.
    m_pManager->cancelAllPendingRequests(false);
    TextureCache::sharedInstance()->removeUnusedTextures();
    // An old failure must not choose the message for the new list.
    m_bFailed = false;
    m_pManager->searchMCAddonsCommunity(m_pCategory);
    refreshList(false);
}

void QVMCAddonCommunityPanel::onSearchCommunityMCAddonsReceived() {
    m_bFailed = false;
    refreshList(true);
}

void QVMCAddonCommunityPanel::onSearchCommunityMCAddonsFailed() {
    m_bFailed = true;
    refreshList(true);
}

void QVMCAddonCommunityPanel::onMCAddonReported() {
    QVMCAddonTabBarPanel::onMCAddonReported();
    refreshList(true);
}

}
