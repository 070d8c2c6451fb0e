#pragma once

#include "appui/community/lists/CommunityProjectGrid.h"
#include "appui/community/search/QVSearchBase.h"
#include "data/projects/community/ProjectCategory.h"

namespace appui {

/// The search of the community's coding projects. With no query it waits for typing and suggests; with one it
/// shows the matching projects, the service's refinement tags, and popular searches under few or no results.
/// Every query is a screen and an entry of its own.
class QVCommunitySearch : public QVSearchBase, public VexlorPublishedProjectCardListener {
public:
    /// `state` may be null.
    static QVCommunitySearch* create(BackStackState* state, std::string_view query) {
        return engine::create<QVCommunitySearch>(state, query);
    }
    ~QVCommunitySearch() override;
    using QVSearchBase::init;
    bool init(BackStackState* state, std::string_view query);

    std::string logId() const override { return "qvcommunitysearch"; }
    void onEnter() override;
    void onExit() override;
    void onSaveInstanceState(BackStackState& state) override;
    void onProjectReported() override;

    void onCardTouched(data::ProjectItem* project) override { sampleSelected(project); }
    void onCardMenuItemSelected(VexlorPublishedProjectCard* card, ProjectOpType operation) override;

    void refreshList(bool keepPlace) override;
    void unpackSearchData() override;
    VexlorPublishedProjectCard* findCard(std::string_view projectId) const { return m_grid.findCard(projectId); }
    void updateCellForId(std::string_view projectId) { m_grid.updateCellForId(projectId); }
    void likeSelected(VexlorPublishedProjectCard* card) { m_grid.like(card); }
    void sampleSelected(data::ProjectItem* project);
    void gotoProjectAfterSampleReceived(data::SampleHttpContext* context) { m_grid.openDownloaded(context); }

    // The project store's replies.
    void _searchListReceived(data::ProjectItem* result);
    void _searchSuggestionsReceived(data::ProjectItem* result);
    void sampleScreenshotReceived(data::ScreenshotHttpContext* context) { m_grid.screenshotArrived(context); }
    void sampleReceived(data::SampleHttpContext* context);

    // For tests.
    VexlorMultiColumnTableView* getTableView() const { return m_grid.table(); }
    const data::ProjectList& getItems() const { return m_grid.items(); }

private:
    VexlorMultiColumnTableView* _resultsTable() const override { return m_grid.table(); }
    void _fetchResults(bool back) override;
    void _requestSuggestions(const std::string& text) override;
    void _cancelRequests() override;

    engine::Ref<data::ProjectCategory> m_pResultsCategory;
    engine::Ref<data::ProjectCategory> m_pSuggestionCategory;
    engine::Ref<data::ProjectItem> m_pStore;
    CommunityProjectGrid m_grid;
    data::ProjectList m_vSearchResults;
};

}
