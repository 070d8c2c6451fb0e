/*
 * Lists the add-ons the user has liked, first from what the manager holds and then from a search.
 * `init` fills the grid at once, `onEnter` asks the service, and the answer sets `m_bFailed` and
 * refills the grid in place. The answer methods carry no data, since `refreshList` reads the list
 * from the manager each time.
 */
#include "appui/mcaddons/community/QVMyLikeSelectorMCAddonTabBarPanel.h"

#include "platform/CppUtil.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace appui {

QVMyLikeSelectorMCAddonTabBarPanel::~QVMyLikeSelectorMCAddonTabBarPanel() {
    if (m_grid.table()) m_grid.table()->setTouchEnabled(false);
}

Ref<data::MCAddonCategory> QVMyLikeSelectorMCAddonTabBarPanel::_category() {
    // Built alike on each call, so the search and the later lookups name the same list.
    return data::MCAddonCategory::create("mylikes", "unused", true);
}

bool QVMyLikeSelectorMCAddonTabBarPanel::init(Size size, BackStackState* state) {
    if (!QVMCAddonTabBarPanel::init(size)) return false;
    m_pManager->setSearchCommunityListener(this);
    _buildGrid(state);
    refreshList(false);
    return true;
}

void QVMyLikeSelectorMCAddonTabBarPanel::onEnter() {
    QVMCAddonTabBarPanel::onEnter();
    // Set again here because `onExit` clears it.
    m_pManager->setSearchCommunityListener(this);
    m_bFailed = false;
    m_pManager->searchMCAddonsMyLikes(_category());
}

void QVMyLikeSelectorMCAddonTabBarPanel::onExit() {
    QVMCAddonTabBarPanel::onExit();
    m_pManager->setSearchCommunityListener(nullptr);
}

void QVMyLikeSelectorMCAddonTabBarPanel::onSaveInstanceState(BackStackState& state) {
    QVMCAddonTabBarPanel::onSaveInstanceState(state);
    m_grid.table()->onSaveInstanceState(state);
}

void QVMyLikeSelectorMCAddonTabBarPanel::refreshList(bool keepPlace) {
    if (m_grid.table()->holdRefresh(keepPlace, [this](bool keep) { refreshList(keep); })) return;
    m_grid.begin(keepPlace);
    const Ref<data::MCAddonCategory> category = _category();
    const data::MCCommunityAddonList liked = m_pManager->getSearchMyLikesMCAddons(category);
    const bool online = data::CppUtil::isConnected();
    const MCAddonGrid::Fill fill = _fillGrid(liked);
    // The offline text needs an empty list as well, so likes already held stay on show without a
    // message when a search fails. Likes that were all reported count as none shown: online they
    // get the empty-list text once there is server data.
    if (liked.empty() && (!online || m_bFailed)) {
        m_grid.table()->setMessage(tr("TEXT_QVMCADDON_OFFLINE_ERROR"));
    } else if (online && fill.shown == 0) {
        m_grid.table()->setMessage(tr(m_pManager->hasMyLikesServerData(category) ? "TEXT_QVMYLIKESMCADDON_EMPTY_LIST"
                                                                                 : "TEXT_QVMCADDON_DOWNLOADING"));
    }
    m_grid.end();
}

void QVMyLikeSelectorMCAddonTabBarPanel::onSearchCommunityMCAddonsReceived() {
    m_bFailed = false;
    refreshList(true);
}

void QVMyLikeSelectorMCAddonTabBarPanel::onSearchCommunityMCAddonsFailed() {
    m_bFailed = true;
    refreshList(true);
}

void QVMyLikeSelectorMCAddonTabBarPanel::onMCAddonReported() {
    // The base call ends the report first; the refill then leaves the reported add-on out.
    QVMCAddonTabBarPanel::onMCAddonReported();
    refreshList(true);
}

}
