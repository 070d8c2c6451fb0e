/*
 * Runs a search and shows its results as cards, with suggestions while the user types. Two
 * categories keep these apart: the one for results holds the query the screen was opened with, the
 * one for suggestions follows the typed text. A search's reply reaches a listener method that sets
 * the reply flags, `unpackSearchData` copies the reply into members, and `refreshList` fills the
 * grid from `m_vResults`. Reported add-ons are left out at that last step, so `m_vResults` may
 * still hold them.
 */
#include "appui/mcaddons/community/QVMCCommunitySearch.h"

#include <algorithm>

#include "appui/shell/UIController.h"
#include "widgets/layout/Layout.h"

using namespace engine;

namespace appui {

namespace {

Ref<data::MCAddonCategory> searchCategory(const std::string& query) {
    Ref<data::MCAddonCategory> category = data::MCAddonCategory::create({}, {}, true);
    category->setSearchQuery(query);
    category->setIsCommunitySearch(true);
    return category;
}

}

QVMCCommunitySearch::~QVMCCommunitySearch() {
    // The table is null when `init` failed before building the grid.
    if (m_grid.table()) m_grid.table()->setTouchEnabled(false);
}

bool QVMCCommunitySearch::init(BackStackState* state, std::string_view query) {
    if (!QVSearchBase::init(state, query)) return false;
    m_pResultsCategory = searchCategory(m_sQuery);
    m_pSuggestionsCategory = searchCategory(m_sQuery);
    m_pSuggestionsCategory->setIsSearchSuggestion(true);
    m_pSearchBox->setPlaceholderText(tr("TEXT_SEARCHBOX_MC_PLACEHOLDER_TEXT"));

    m_pManager = data::MyMCAddonManager::create();
    m_pActions = std::make_unique<MCAddonCardActions>(
        this, m_pManager,
        MCAddonCardActions::Hooks{
            .okPrompt = [this](std::string_view text, PromptOptions options) { _okPrompt(text, std::move(options)); },
            .yesNoPrompt = [this](std::string_view text,
                                  PromptOptions options) { _yesNoPrompt(text, std::move(options)); },
            .redraw = [this](const std::string& id) { updateCellForId(id); },
            .reported = [this] { onMCAddonReported(); }});
    m_pManager->setSearchCommunityListener(this);
    m_pManager->setMCAddonsSearchSuggestionsListener(this);

    const auto [holder, size] = _addResultsHolder();
    m_grid.build(holder, size, this, state);
    return true;
}

void QVMCCommunitySearch::_fetchResults(bool back) {
    if (back) {
        // Coming back from an add-on's page: only what the held results lack.
        m_pManager->fetchMCAddonCommunitySearchScreenshots(m_vResults, m_pResultsCategory);
    } else {
        m_pManager->searchMCAddonsCommunity(m_pResultsCategory);
    }
}

// Clearing the listeners keeps the manager from calling a screen that has left. `m_vResults` is
// emptied too, so a save made after this skips the table.
void QVMCCommunitySearch::onExit() {
    QVSearchBase::onExit();
    m_pManager->setSearchCommunityListener(nullptr);
    m_pManager->setMCAddonsSearchSuggestionsListener(nullptr);
    m_pManager->cancelAllPendingRequests(false);
    m_vResults.clear();
}

void QVMCCommunitySearch::onSaveInstanceState(BackStackState& state) {
    QVSearchBase::onSaveInstanceState(state);
    if (!m_vResults.empty()) m_grid.table()->onSaveInstanceState(state);
}

void QVMCCommunitySearch::unpackSearchData() {
    // Looks the reply up by the category the search was sent with.
    const Ref<data::SearchMCData> data(m_pManager->getSearchData(m_pResultsCategory));
    m_vRefinements = data->getRefinements();
    m_vTopSearches = data->getTopSearches();
    m_vResults = data->getSearchResults();
}

void QVMCCommunitySearch::onSearchCommunityMCAddonsReceived() {
    m_bReplyReceived = true;
    m_bReplyFailed = false;
    _showReply();
}

void QVMCCommunitySearch::onSearchCommunityMCAddonsFailed() {
    // The results already held are not touched, so the refresh can still show them after a
    // failure.
    m_bReplyFailed = true;
    refreshList(true);
}

void QVMCCommunitySearch::refreshList(bool keepPlace) {
    // When the table holds the refresh back, nothing changes now and the callback runs this method
    // again.
    if (m_grid.table()->holdRefresh(keepPlace, [this](bool keep) { refreshList(keep); })) return;
    static constexpr ResultTexts kTexts{.offline = "TEXT_SEARCHMCADDONS_DOWNLOAD",
                                        .finding = "TEXT_COMMUNITYSEARCH_FINDING_MCADDON_RESULTS",
                                        .findingWidth = 0.4f};
    // The third argument looks at the unfiltered results: with three results that were all
    // reported it is still true, although the grid adds no card.
    _fillResults(m_grid, keepPlace, !m_vResults.empty(), kTexts,
                 [this] { return m_grid.add(m_vResults, m_pActions->getBlocked(), [](data::MCCommunityAddon*) {}); });
}

// Typing

void QVMCCommunitySearch::_requestSuggestions(const std::string& text) {
    // Drops the request for the text before, so an answer for "ca" does not turn up once "cat" has
    // been asked for.
    m_pManager->cancelAllPendingRequests(false);
    m_pSuggestionsCategory->setSearchQuery(text);
    m_pManager->searchMCAddonsSearchSuggestions(m_pSuggestionsCategory);
}

void QVMCCommunitySearch::onSearchSuggestionsReceived() {
    m_pSuggestions->updateSuggestions(m_pManager->getSearchSuggestions(m_pSuggestionsCategory));
}

void QVMCCommunitySearch::_cancelRequests() {
    m_pManager->cancelAllPendingRequests(false);
}

// The cards

void QVMCCommunitySearch::addonSelected(data::MCCommunityAddon* addon) {
    if (addon) UIController::sharedInstance()->goQVMCAddonPlayer(addon, false);
}

void QVMCCommunitySearch::onMCAddonReported() {
    m_pActions->endReport();
    // Passes the held results through the block list again, which drops the reported card without
    // a new search.
    refreshList(true);
}

}
