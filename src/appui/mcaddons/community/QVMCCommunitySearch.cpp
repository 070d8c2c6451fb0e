#include "appui/mcaddons/community/QVMCCommunitySearch.h"

#include <algorithm>

#include "appui/shell/UIController.h"
#include "platform/CppUtil.h"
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

    m_pBlocked = std::make_unique<data::BlockedMCAddons>();
    m_pManager = data::MyMCAddonManager::create();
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
    const MCAddonGrid::Fill fill = m_grid.add(m_vResults, *m_pBlocked, [](data::MCCommunityAddon*) {});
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

void QVMCCommunitySearch::onCardOperationSelected(VexlorMCCommunityCard* card, int tag) {
    if (!card) return;
    switch (tag) {
        case VexlorMCCommunityCard::kLikeTag: likeSelected(card); break;
        case VexlorMCCommunityCard::kReportTag: reportSelectedAddon(card->getMCCommunityAddon()); break;
        case VexlorMCCommunityCard::kPublisherTag: onShowMCAddonsForUser(card->getMCCommunityAddon()); break;
        default: break;
    }
}

void QVMCCommunitySearch::addonSelected(data::MCCommunityAddon* addon) {
    if (addon) UIController::sharedInstance()->goQVMCAddonPlayer(addon, false);
}

void QVMCCommunitySearch::likeSelected(VexlorMCCommunityCard* card) {
    if (!card || !card->getMCCommunityAddon()) return;
    if (!data::CppUtil::isConnected()) {
        _okPrompt(tr("TEXT_OFFLINE_LIKE_ERROR"));
        return;
    }
    const bool liked = card->toggleLikeLocally();
    const std::string id = card->getMCCommunityAddon()->getId();
    m_pManager->likeMCAddon(id, liked);
    updateCellForId(id);
}

void QVMCCommunitySearch::reportSelectedAddon(data::MCCommunityAddon* addon) {
    m_pReportTarget = addon;
    _yesNoPrompt(tr("TEXT_PROJECTS_REPORT_CONFIRM"),
                 {.yes = tr("TEXT_CONFIRM_YES"),
                  .no = tr("TEXT_CONFIRM_NO"),
                  .accepted = weakCall(this, &QVMCCommunitySearch::_confirmReport),
                  .cancelled = weakCall(this, &QVMCCommunitySearch::_cancelDialog),
                  .dismissed = weakCall(this, &QVMCCommunitySearch::_cancelDialog)});
}

void QVMCCommunitySearch::_cancelDialog() {
    m_pReportTarget.reset();
}

void QVMCCommunitySearch::_confirmReport() {
    if (m_pReportTarget) {
        m_pBlocked->block(m_pReportTarget->getId());
        m_pManager->reportMCAddon(m_pReportTarget->getId());
    }
    const Callback<> close = weakCall(this, &QVMCCommunitySearch::_closeReportThanks);
    _okPrompt(tr("TEXT_PROJECTS_REPORT_THANK_YOU"), {.accepted = close, .dismissed = close});
}

void QVMCCommunitySearch::onMCAddonReported() {
    m_pReportTarget.reset();
    refreshList(true);
}

void QVMCCommunitySearch::onShowMCAddonsForUser(data::MCCommunityAddon* addon) {
    if (!addon) return;
    const std::string& publisher = addon->getPublisherName();
    const Ref<data::MCAddonCategory> category = data::MCAddonCategory::create("recent", publisher, false);
    category->setUserMCAddonId(addon->getId());
    UIController::sharedInstance()->dispatchUserRecentProjects(publisher, nullptr, category);
}

}
