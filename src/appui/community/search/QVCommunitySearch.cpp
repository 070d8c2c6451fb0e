/*
 * Runs a project search through one store handle, m_pStore, and two categories, one for results
 * and one for suggestions. The categories act as keys: a request is sent with one, and when the
 * reply comes the data is read back from the store with the same one. List replies set the two
 * reply flags and go through the base's `_showReply`, which calls back into `unpackSearchData` and
 * `refreshList`. The store's targets are set while the screen is entered and cleared on exit.
 */
#include "appui/community/search/QVCommunitySearch.h"

#include "data/net/HttpContexts.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/BlockedItems.h"
#include "data/projects/community/SearchData.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace appui {

QVCommunitySearch::~QVCommunitySearch() = default;

bool QVCommunitySearch::init(BackStackState* state, std::string_view query) {
    // Must come first: the base settles m_sQuery from the argument or the saved state, creates the
    // search box and computes the height that `_addResultsHolder` uses.
    if (!QVSearchBase::init(state, query)) return false;
    m_pResultsCategory = data::ProjectCategory::create({.published = true});
    m_pResultsCategory->setSearchQuery(m_sQuery);
    m_pResultsCategory->setIsCommunitySearch();
    m_pSuggestionCategory = data::ProjectCategory::create({});
    m_pSuggestionCategory->setIsCommunitySearch();
    m_pSuggestionCategory->setIsSearchSuggestion();
    m_pSuggestionCategory->setSearchQuery(m_sQuery);
    m_pSearchBox->setPlaceholderText(tr("TEXT_SEARCHBOX_PLACEHOLDER_TEXT"));

    // Serves only as the handle for requests and downloads; it is not a project in the list.
    m_pStore = data::ProjectItem::create();
    const auto [holder, size] = _addResultsHolder();
    m_grid.build(holder, size, this, state);
    return true;
}

void QVCommunitySearch::onEnter() {
    QVSearchBase::onEnter();
    using data::ProjectItem;
    // Set on entering, so that they are in place before `_fetchResults` or a suggestion request
    // can bring a reply.
    ProjectItem::setSampleListReceivedTarget(weakCall(this, &QVCommunitySearch::_searchListReceived));
    ProjectItem::setSearchSuggestionsTarget(weakCall(this, &QVCommunitySearch::_searchSuggestionsReceived));
    ProjectItem::setProjectScreenshotReceivedTarget(weakCall(this, &QVCommunitySearch::sampleScreenshotReceived));
    ProjectItem::setSampleReceivedTarget(weakCall(this, &QVCommunitySearch::sampleReceived));
}

void QVCommunitySearch::_fetchResults(bool back) {
    // A screen rebuilt from its entry does not sync the list again; it shows what the store still
    // holds for the category.
    if (back) {
        m_pStore->setUserData(m_pResultsCategory);
        m_pStore->fetchEmptySamples(m_pResultsCategory);
    } else {
        m_pStore->syncSampleList(m_pResultsCategory);
    }
}

void QVCommunitySearch::onExit() {
    QVSearchBase::onExit();
    using data::ProjectItem;
    // The targets are emptied before the requests are cancelled, so that cancelling cannot call
    // back into a screen that is leaving.
    ProjectItem::setSampleListReceivedTarget({});
    ProjectItem::setSearchSuggestionsTarget({});
    ProjectItem::setProjectScreenshotReceivedTarget({});
    ProjectItem::setSampleReceivedTarget({});
    ProjectItem::cancelAllPendingStatic(false);
}

void QVCommunitySearch::onSaveInstanceState(BackStackState& state) {
    QVSearchBase::onSaveInstanceState(state);
    // Without results there is no place in the table to save; the query has been saved by the base
    // in either case.
    if (!m_vSearchResults.empty()) m_grid.table()->onSaveInstanceState(state);
}

void QVCommunitySearch::_searchListReceived(data::ProjectItem* result) {
    // Only a good reply says what the service found; a failed one keeps what was cached.
    if (result) {
        m_bReplyReceived = true;
        m_bReplyFailed = false;
    } else {
        // m_bReplyReceived is left as it is. After a good reply and then a failed one both flags
        // are true, and the base lets the good one decide.
        m_bReplyFailed = true;
    }
    _showReply();
}

void QVCommunitySearch::unpackSearchData() {
    const Ref<data::SearchData> data(data::ProjectItem::getSearchData(m_pResultsCategory));
    m_vRefinements = data->getRefinements();
    m_vTopSearches = data->getTopSearches();
    m_vSearchResults = data->getSearchResults();
}

void QVCommunitySearch::refreshList(bool keepPlace) {
    // When the table takes the refresh over, nothing is touched now, and the callback later runs
    // this whole method with the value it is given.
    if (m_grid.table()->holdRefresh(keepPlace, [this](bool keep) { refreshList(keep); })) return;
    static constexpr ResultTexts kTexts{.offline = "TEXT_SEARCHPROJECTS_DOWNLOAD",
                                        .finding = "TEXT_COMMUNITYSEARCH_FINDING_PROJECT_RESULTS",
                                        .findingWidth = 0.5f};
    // Whether results are held is judged before blocking. If all of 5 results are blocked, the
    // list still counts as held, and the message says that they were reported rather than that
    // nothing was found.
    _fillResults(m_grid, keepPlace, !m_vSearchResults.empty(), kTexts,
                 [this] { return m_grid.add(m_vSearchResults, data::BlockedProjects()); });
}

void QVCommunitySearch::_requestSuggestions(const std::string& text) {
    // Earlier requests are dropped first. Typing "ca" and then "cat" leaves only the request for
    // "cat", and the shared category holds that same text when the reply is read.
    data::ProjectItem::cancelAllPendingRequests(false);
    m_pSuggestionCategory->setSearchQuery(text);
    m_pStore->fetchSearchSuggestions(m_pSuggestionCategory);
}

void QVCommunitySearch::_searchSuggestionsReceived(data::ProjectItem* /*result*/) {
    // The argument is ignored; the suggestions come from the store under the category, whose query
    // is the latest text.
    m_pSuggestions->updateSuggestions(data::ProjectItem::getSearchSuggestions(m_pSuggestionCategory));
}

void QVCommunitySearch::_cancelRequests() {
    data::ProjectItem::cancelAllPendingRequests(false);
}

void QVCommunitySearch::sampleSelected(data::ProjectItem* project) {
    // The download goes into the folder of the category that the handle holds, so it is set before
    // each opening.
    m_pStore->setUserData(m_pResultsCategory);
    m_grid.open(project, m_pStore);
}

void QVCommunitySearch::sampleReceived(data::SampleHttpContext* context) {
    if (!m_grid.downloaded(context)) refreshList(false);
}

void QVCommunitySearch::onCardMenuItemSelected(VexlorPublishedProjectCard* card, ProjectOpType operation) {
    if (!card) return;
    switch (operation) {
        case ProjectOpType::ShowPublisher: onShowProjectsForUser(card->getProject()); break;
        case ProjectOpType::Report:
            reportSelected(card->getProject());
            m_grid.clearOpeningGuard();
            break;
        case ProjectOpType::Like: likeSelected(card); break;
        default: break;
    }
}

void QVCommunitySearch::onProjectReported() {
    QVSearchBase::onProjectReported();
    // Keeps the place, so that the user stays where the reported card was.
    refreshList(true);
}

}
