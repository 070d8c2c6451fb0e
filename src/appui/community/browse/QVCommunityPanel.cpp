/*
 * Shows the coding projects of one list, picked by a filter index that Prefs keeps between visits.
 * init reads the index, onEnter registers for replies and asks for the list, and refreshList draws
 * what the static sample cache holds for the filter's category. A reply lands in
 * sampleListReceived, which notes a failure and draws again. onExit writes the index back, then
 * drops the reply target and the pending requests.
 */
#include "appui/community/browse/QVCommunityPanel.h"

#include <cmath>

#include "data/projects/ProjectItem.h"
#include "data/storage/Prefs.h"
#include "widgets/indicators/Spinner.h"
#include "widgets/layout/Layout.h"
#include "widgets/screen/BackStackState.h"
#include "widgets/screen/VexlorLayer.h"

using namespace engine;

namespace appui {

namespace {

/// Anything outside the three holders reads as recent.
int clampedFilter(int stored) {
    return stored >= 0 && stored <= 2 ? stored : 0;
}

}

bool QVCommunityPanel::init(Size size, data::ProjectCategory* category, BackStackState* state, int categoryType) {
    if (!ProjectTabBarPanel::init(size)) return false;
    data::Prefs* prefs = data::Prefs::prefs();
    // This write has to come before the read of kFilterKey below: a caller passing 1 stores 1 and
    // gets it straight back as the filter index.
    if (categoryType != static_cast<int>(CommunityCategoryType::Stored)) prefs->setValue(kFilterKey, categoryType);
    // An offset may be negative: a list that shows its top has its content below the view's bottom edge.
    m_bHasSavedScroll = state && !std::isnan(state->getFloat(stateKeys::kScroll, NAN));

    data::ProjectItem::setProjectLikedTarget(weakCall(this, &QVCommunityPanel::projectLiked));
    m_pCategory = category;
    const std::pair<const char*, const char*> holders[] = {
        {"recent", "Recent"}, {"featured", "Featured"}, {"mylikes", "Likes"}};
    for (size_t i = 0; i < m_holders.size(); ++i) {
        m_holders[i] = data::ProjectItem::create();
        m_holders[i]->setUserData(
            data::ProjectCategory::create({.id = holders[i].first, .name = holders[i].second, .published = true}));
    }
    // setFilter and onFilterChanged take an index unchecked and onExit saves it, so the stored
    // number is clamped on the way in.
    m_iFilterIndex = clampedFilter(prefs->getIntValue(kFilterKey, 0));
    _buildGrid(state);
    m_pStore = data::ProjectItem::create();
    return true;
}

data::ProjectItem* QVCommunityPanel::_holder() const {
    return m_holders[static_cast<size_t>(clampedFilter(m_iFilterIndex))].get();
}

// Made anew at each call from the current filter, so there is no second copy to keep in step with
// m_iFilterIndex.
Ref<data::ProjectCategory> QVCommunityPanel::_listCategory() const {
    return data::ProjectCategory::create({.id = getFilterCategory(), .name = "unused", .published = true});
}

data::ProjectItem* QVCommunityPanel::_downloader() const {
    // The download goes into the folder of the list that shows the project.
    data::ProjectItem* holder = _holder();
    if (!holder) return m_pStore;
    holder->setUserData(_listCategory());
    return holder;
}

void QVCommunityPanel::onEnter() {
    ProjectTabBarPanel::onEnter();
    // The target is static, so it is shared by the whole class and held just between onEnter and
    // onExit. It is set before the requests below so that their reply finds it.
    data::ProjectItem::setSampleListReceivedTarget(weakCall(this, &QVCommunityPanel::sampleListReceived));
    _listenToStore();
    if (!m_bHasSavedScroll) {
        _holder()->syncSampleList(_listCategory());
    } else {
        _holder()->fetchEmptySamples(_listCategory());
    }
    refreshList(false);
}

void QVCommunityPanel::onExit() {
    ProjectTabBarPanel::onExit();
    data::Prefs::prefs()->setValue(kFilterKey, m_iFilterIndex);
    data::ProjectItem::setSampleListReceivedTarget({});
    _stopListening();
    data::ProjectItem::cancelAllPendingStatic(false);
}

void QVCommunityPanel::onSaveInstanceState(BackStackState& state) {
    ProjectTabBarPanel::onSaveInstanceState(state);
    m_grid.table()->onSaveInstanceState(state);
    state.setCategory(m_pCategory);
}

void QVCommunityPanel::refreshList(bool keepPlace) {
    // On true nothing is drawn now, and the table holds the lambda that runs this method again.
    // The check stays ahead of begin, or the return would leave the grid without its end.
    if (m_grid.table()->holdRefresh(keepPlace, [this](bool keep) { refreshList(keep); })) return;
    m_grid.begin(keepPlace);
    const Ref<data::ProjectCategory> category = _listCategory();
    const CommunityProjectGrid::Fill fill = _fillGrid(data::ProjectItem::getSortedSamplesStatic(category));
    VexlorMultiColumnTableView* table = m_grid.table();
    // Offline, the message depends on offered: with 5 offered and 0 shown no message is set, with
    // 0 offered the download text appears. Online, shown decides. A failure is tested before
    // hasServerData, so an empty list whose last request failed says so even when server data
    // exists.
    if (fill.offered == 0 && !VexlorLayer::isConnected()) {
        table->setMessage(tr("TEXT_SAMPLES_DOWNLOAD"));
    } else if (fill.shown == 0 && VexlorLayer::isConnected()) {
        if (fill.allBlocked()) {
            table->setMessage(tr("TEXT_SAMPLES_ALL_PROJECTS_REPORTED"));
        } else if (m_bListFailed) {
            table->setMessage(tr("TEXT_SAMPLES_FAILED"));
        } else if (data::ProjectItem::hasServerData(category)) {
            table->setMessage(tr("TEXT_SAMPLES_NONE"));
        } else {
            table->setMessage(tr("TEXT_SAMPLES_DOWNLOADING"));
        }
    }
    m_grid.end();
}

void QVCommunityPanel::sampleListReceived(data::ProjectItem* result) {
    // Set before the redraw, because refreshList reads the flag to choose its message.
    m_bListFailed = result == nullptr;
    refreshList(true);
    Spinner::hideSpinner(findAncestor<VexlorLayer>(this));
}

void QVCommunityPanel::onFilterChanged(int index) {
    // The index changes first, since _holder and _listCategory both read it. The failure flag is
    // cleared so that the old list's error is not shown for the new one.
    m_iFilterIndex = index;
    m_bListFailed = false;
    _holder()->cancelAllPendingStatic(false);
    _holder()->syncSampleList(_listCategory());
    refreshList(false);
}

void QVCommunityPanel::sampleSelected(data::ProjectItem* project) {
    // A tap while the grid is already opening a project is dropped, before it is logged.
    if (!project || m_grid.isOpening()) return;
    AnalyticsArgs args{{"type", getFilterCategory()}};
    if (!project->getId().empty()) {
        args["project_id"] = project->getId();
        args["views"] = std::to_string(project->facts().views);
        args["likes"] = std::to_string(project->facts().likes);
    }
    logAnalyticsClick("community_project_clicked", std::move(args));
    ProjectTabBarPanel::sampleSelected(project);
}

void QVCommunityPanel::onProjectReported() {
    ProjectTabBarPanel::onProjectReported();
    refreshList(true);
}

}
