#include "appui/mcaddons/community/QVMCCommunitySearch.h"

#include <algorithm>

#include "appui/shell/UIController.h"
#include "widgets/layout/Layout.h"
#include "widgets/text/Ellipsizer.h"

using namespace engine;

namespace appui {

namespace {

constexpr size_t kMostWithFooter = 3;

Ref<data::MCAddonCategory> searchCategory(const std::string& query) {
    Ref<data::MCAddonCategory> category = data::MCAddonCategory::create({}, {}, true);
    category->setSearchQuery(query);
    category->setIsCommunitySearch(true);
    return category;
}

}

QVMCCommunitySearch::~QVMCCommunitySearch() {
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

    const Size window = windowSize();
    const float side = _getSafeMargin(dp(12));
    const float bottom = _getSafeBottomMargin(0);
    auto* holder = makeGroup();
    holder->setPosition({side, bottom});
    addChild(holder, depth::kContent);
    m_grid.build(holder, {window.width - 2 * side, std::max(dp(1), m_fResultsViewHeight - bottom)}, this, state);
    return true;
}

void QVMCCommunitySearch::onEnterTransitionDidFinish() {
    QVSearchBase::onEnterTransitionDidFinish();
    m_pSearchBox->setDismissKeyboardWhenTouchedOutside(false);
    if (m_sQuery.empty()) {
        switchToInputMode();
        m_pSearchBox->switchToInputMode();
        return;
    }
    switchToResultsMode();
    unpackSearchData();
    m_pTags->updateSearchTags(m_vRefinements);
    _fitTable();
    if (m_grid.table()->isBack()) {
        // Coming back from an add-on's page: only what the held results lack.
        m_pManager->fetchMCAddonCommunitySearchScreenshots(m_vResults, m_pResultsCategory);
    } else {
        m_pManager->searchMCAddonsCommunity(m_pResultsCategory);
    }
    refreshList(false);
}

void QVMCCommunitySearch::_fitTable() {
    m_grid.table()->resizeViewHeight(std::max(dp(1), calculateNewViewHeight() - _getSafeBottomMargin(0)));
}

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
    const Ref<data::SearchMCData> data(m_pManager->getSearchData(m_pResultsCategory));
    m_vRefinements = data->getRefinements();
    m_vTopSearches = data->getTopSearches();
    m_vResults = data->getSearchResults();
}

void QVMCCommunitySearch::onSearchCommunityMCAddonsReceived() {
    m_bResultsReceived = true;
    m_bResultsFailed = false;
    unpackSearchData();
    m_pTags->updateSearchTags(m_vRefinements);
    _fitTable();
    refreshList(true);
}

void QVMCCommunitySearch::onSearchCommunityMCAddonsFailed() {
    m_bResultsFailed = true;
    refreshList(true);
}

void QVMCCommunitySearch::refreshList(bool keepPlace) {
    VexlorMultiColumnTableView* table = m_grid.table();
    m_grid.begin(keepPlace);
    table->removeHeader();
    table->removeFooter();
    const std::string query = m_pSearchBox->getText();
    const MCAddonGrid::Fill fill = m_grid.add(m_vResults, m_pActions->getBlocked(), [](data::MCCommunityAddon*) {});
    const bool online = isConnected();
    if (m_vResults.empty() && !online) {
        table->setMessage(tr("TEXT_SEARCHMCADDONS_DOWNLOAD"));
    } else if (online && fill.shown >= 1 && fill.shown <= kMostWithFooter) {
        m_pFooter->updateSearchFooter(query, m_vTopSearches, false);
        table->addFooter(m_pFooter);
    } else if (online && fill.shown == 0) {
        if (fill.allBlocked()) {
            table->setMessage(tr("TEXT_SEARCH_ALL_REPORTED"));
        } else if (m_bResultsReceived) {
            m_pFooter->updateSearchFooter(query, m_vTopSearches, true);
            const float spare = table->getViewSize().height / 2 - heightOf(m_pFooter) / 2;
            table->addHeader(makeGroup({windowSize().width, std::max(0.0f, spare)}));
            table->addFooter(m_pFooter);
        } else if (m_bResultsFailed) {
            // Only a reply says that nothing was found.
            table->setMessage(tr("TEXT_SEARCHMCADDONS_DOWNLOAD"));
        } else {
            Label* measure = makeLabel({}, dp(30), {.font = fonts::kPlain});
            table->setMessage(tr("TEXT_COMMUNITYSEARCH_FINDING_MCADDON_RESULTS",
                                 Ellipsizer::ellipsize(query, measure, windowSize().width * 0.4f)));
        }
    }
    m_grid.end();
}

// Typing

void QVMCCommunitySearch::_requestSuggestions(const std::string& text) {
    m_pManager->cancelAllPendingRequests(false);
    m_pSuggestionsCategory->setSearchQuery(text);
    m_pManager->searchMCAddonsSearchSuggestions(m_pSuggestionsCategory);
}

void QVMCCommunitySearch::onSearchBoxEditingDidBegin(const std::string& text) {
    switchToInputMode();
    _requestSuggestions(text);
    m_sLastTypedText = text;
}

void QVMCCommunitySearch::onSearchBoxTextChanged(const std::string& text) {
    if (!m_sLastTypedText.empty() || !text.empty()) _requestSuggestions(text);
    m_sLastTypedText = text;
}

void QVMCCommunitySearch::onSearchSuggestionsReceived() {
    m_pSuggestions->updateSuggestions(m_pManager->getSearchSuggestions(m_pSuggestionsCategory));
}

void QVMCCommunitySearch::onSearchBoxSendQuery(const std::string& text) {
    m_pManager->cancelAllPendingRequests(false);
    UIController::sharedInstance()->goCommunitySearch(text, {}, data::CommunityActivityType::Stored);
}

void QVMCCommunitySearch::switchToTableViewInputMode() {
    m_grid.table()->setVisible(false);
    m_grid.table()->setTouchEnabled(false);
}

void QVMCCommunitySearch::switchToTableViewResultsMode() {
    m_grid.table()->setVisible(true);
    m_grid.table()->setTouchEnabled(true);
}

// The cards

void QVMCCommunitySearch::addonSelected(data::MCCommunityAddon* addon) {
    if (addon) UIController::sharedInstance()->goQVMCAddonPlayer(addon, false);
}

void QVMCCommunitySearch::onMCAddonReported() {
    m_pActions->endReport();
    refreshList(true);
}

}
