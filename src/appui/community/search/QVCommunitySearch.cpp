#include "appui/community/search/QVCommunitySearch.h"

#include "appui/shell/UIController.h"
#include "data/net/HttpContexts.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/BlockedItems.h"
#include "data/projects/community/SearchData.h"
#include "widgets/layout/Layout.h"
#include "widgets/text/Ellipsizer.h"

using namespace engine;

namespace appui {

QVCommunitySearch::~QVCommunitySearch() = default;

bool QVCommunitySearch::init(BackStackState* state, std::string_view query) {
    if (!QVSearchBase::init(state, query)) return false;
    m_pResultsCategory = data::ProjectCategory::create({.published = true});
    m_pResultsCategory->setSearchQuery(m_sQuery);
    m_pResultsCategory->setIsCommunitySearch();
    m_pSuggestionCategory = data::ProjectCategory::create({});
    m_pSuggestionCategory->setIsCommunitySearch();
    m_pSuggestionCategory->setIsSearchSuggestion();
    m_pSuggestionCategory->setSearchQuery(m_sQuery);
    m_pSearchBox->setPlaceholderText(tr("TEXT_SEARCHBOX_PLACEHOLDER_TEXT"));

    m_pStore = data::ProjectItem::create();
    const Size window = windowSize();
    const float side = _getSafeMargin(dp(12));
    const float bottom = _getSafeBottomMargin(0);
    auto* holder = makeGroup();
    holder->setPosition({side, bottom});
    addChild(holder, depth::kContent);
    m_grid.build(holder, {window.width - 2 * side, std::max(dp(1), m_fResultsViewHeight - bottom)}, this, state);
    return true;
}

void QVCommunitySearch::onEnter() {
    QVSearchBase::onEnter();
    using data::ProjectItem;
    ProjectItem::setSampleListReceivedTarget(weakCall(this, &QVCommunitySearch::_searchListReceived));
    ProjectItem::setSearchSuggestionsTarget(weakCall(this, &QVCommunitySearch::_searchSuggestionsReceived));
    ProjectItem::setProjectScreenshotReceivedTarget(weakCall(this, &QVCommunitySearch::sampleScreenshotReceived));
    ProjectItem::setSampleReceivedTarget(weakCall(this, &QVCommunitySearch::sampleReceived));
}

void QVCommunitySearch::onEnterTransitionDidFinish() {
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
    m_grid.table()->resizeViewHeight(std::max(dp(1), calculateNewViewHeight() - _getSafeBottomMargin(0)));
    if (m_grid.table()->isBack()) {
        m_pStore->setUserData(m_pResultsCategory);
        m_pStore->fetchEmptySamples(m_pResultsCategory);
    } else {
        m_pStore->syncSampleList(m_pResultsCategory);
    }
    refreshList(false);
}

void QVCommunitySearch::onExit() {
    QVSearchBase::onExit();
    using data::ProjectItem;
    ProjectItem::setSampleListReceivedTarget({});
    ProjectItem::setSearchSuggestionsTarget({});
    ProjectItem::setProjectScreenshotReceivedTarget({});
    ProjectItem::setSampleReceivedTarget({});
    ProjectItem::cancelAllPendingStatic(false);
}

void QVCommunitySearch::onSaveInstanceState(BackStackState& state) {
    QVSearchBase::onSaveInstanceState(state);
    if (!m_vSearchResults.empty()) m_grid.table()->onSaveInstanceState(state);
}

void QVCommunitySearch::_searchListReceived(data::ProjectItem* result) {
    // Only a good reply says what the service found; a failed one keeps what was cached.
    if (result) {
        m_bReplyReceived = true;
        m_bReplyFailed = false;
    } else {
        m_bReplyFailed = true;
    }
    unpackSearchData();
    m_pTags->updateSearchTags(m_vRefinements);
    m_grid.table()->resizeViewHeight(std::max(dp(1), calculateNewViewHeight() - _getSafeBottomMargin(0)));
    refreshList(true);
}

void QVCommunitySearch::unpackSearchData() {
    const Ref<data::SearchData> data(data::ProjectItem::getSearchData(m_pResultsCategory));
    m_vRefinements = data->getRefinements();
    m_vTopSearches = data->getTopSearches();
    m_vSearchResults = data->getSearchResults();
}

void QVCommunitySearch::refreshList(bool keepPlace) {
    VexlorMultiColumnTableView* table = m_grid.table();
    m_grid.begin(keepPlace);
    table->removeHeader();
    table->removeFooter();
    const std::string query = m_pSearchBox->getText();
    const CommunityProjectGrid::Fill fill = m_grid.add(m_vSearchResults, data::BlockedProjects());
    const bool online = isConnected();
    if (m_vSearchResults.empty() && !online) {
        table->setMessage(tr("TEXT_SEARCHPROJECTS_DOWNLOAD"));
    } else if (online && fill.shown >= 1 && fill.shown <= 3) {
        m_pFooter->updateSearchFooter(query, m_vTopSearches, false);
        table->addFooter(m_pFooter);
    } else if (online && fill.shown == 0) {
        if (fill.allBlocked()) {
            table->setMessage(tr("TEXT_SEARCH_ALL_REPORTED"));
        } else if (m_bReplyReceived) {
            m_pFooter->updateSearchFooter(query, m_vTopSearches, true);
            const float spare = table->getViewSize().height / 2 - heightOf(m_pFooter) / 2;
            table->addHeader(makeGroup({windowSize().width, std::max(0.0f, spare)}));
            table->addFooter(m_pFooter);
        } else if (m_bReplyFailed) {
            // Only a good reply says that nothing was found.
            table->setMessage(tr("TEXT_SEARCHPROJECTS_DOWNLOAD"));
        } else {
            Label* measure = makeLabel({}, dp(30), {.font = fonts::kPlain});
            table->setMessage(tr("TEXT_COMMUNITYSEARCH_FINDING_PROJECT_RESULTS",
                                 Ellipsizer::ellipsize(query, measure, windowSize().width / 2)));
        }
    }
    m_grid.end();
}

void QVCommunitySearch::_requestSuggestions(const std::string& text) {
    data::ProjectItem::cancelAllPendingRequests(false);
    m_pSuggestionCategory->setSearchQuery(text);
    m_pStore->fetchSearchSuggestions(m_pSuggestionCategory);
}

void QVCommunitySearch::onSearchBoxEditingDidBegin(const std::string& text) {
    switchToInputMode();
    _requestSuggestions(text);
    m_sLastTypedText = text;
}

void QVCommunitySearch::onSearchBoxTextChanged(const std::string& text) {
    if (!m_sLastTypedText.empty() || !text.empty()) _requestSuggestions(text);
    m_sLastTypedText = text;
}

void QVCommunitySearch::_searchSuggestionsReceived(data::ProjectItem* /*result*/) {
    m_pSuggestions->updateSuggestions(data::ProjectItem::getSearchSuggestions(m_pSuggestionCategory));
}

void QVCommunitySearch::onSearchBoxSendQuery(const std::string& text) {
    data::ProjectItem::cancelAllPendingRequests(false);
    UIController::sharedInstance()->goCommunitySearch(text, {}, data::CommunityActivityType::Stored);
}

void QVCommunitySearch::switchToTableViewInputMode() {
    m_grid.table()->setVisible(false);
    m_grid.table()->setTouchEnabled(false);
}

void QVCommunitySearch::switchToTableViewResultsMode() {
    m_grid.table()->setVisible(true);
    m_grid.table()->setTouchEnabled(true);
}

void QVCommunitySearch::sampleSelected(data::ProjectItem* project) {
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
    refreshList(true);
}

}
