/*
 * Lays out the search widgets and switches the screen between typing and results. An empty query
 * starts in input mode and fetches nothing; any other shows what the store holds, asks for results
 * and fills the table again when a reply comes. The subclass supplies the table, the requests and
 * the stored data through virtual methods. Tapped suggestions, tags and popular searches are put
 * through the search box, and a sent query is passed to the router. The height of the tags limits
 * the table, so they are updated before it is fitted.
 */
#include "appui/community/search/QVSearchBase.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "appui/shell/UIController.h"
#include "widgets/layout/Layout.h"
#include "widgets/scroll/VexlorMultiColumnTableView.h"
#include "widgets/text/Ellipsizer.h"

using namespace engine;

namespace appui {

namespace {

constexpr int kWidgetDepth = 15;
/// Up to so many results get the popular searches below them.
constexpr size_t kMostWithFooter = 3;

}

bool QVSearchBase::init(BackStackState* state, std::string_view query) {
    if (!VexlorLayer::init()) return false;
    // A given query wins over the saved one. With "dogs" given and "cats" saved the result is
    // "dogs"; with an empty query it is "cats"; with neither it is empty.
    m_sQuery = !query.empty() ? std::string(query) : state ? state->getString(kQueryKey) : std::string();

    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(false);
    setKeypadEnabled(true);
    _configureBackground(ScreenBackground{.image = "common/explore-bg.png"});
    addMenuItem(MenuId::Login);
    addMenuItem(MenuId::Home);
    addMenuItem(MenuId::Community);
    addMenuItem(MenuId::Logout);
    addMCPermissionsMenuItems();
    addSoundMenuItems();
    if (getMainMenu()) getMainMenu()->setTouchPriority(priority::kDialogControls);

    // Created here but not added to the screen. The reference keeps it between fills, which take
    // it off the table and put it back when it is needed.
    m_pFooter = SearchFooter::create(m_sQuery, {}, true);
    m_pFooter->setListener(this);
    m_pFooter->setPosition({0, dp(20)});

    const Size window = windowSize();
    m_pSearchBox = SearchBox::create();
    addChild(place(m_pSearchBox.get(), Anchor::Top, {window.width / 2, window.height - dp(5)}), kWidgetDepth);
    // Set before the listener, so that the initial text cannot be taken for typing. The handlers
    // use suggestion objects that do not exist yet.
    m_pSearchBox->setText(m_sQuery);
    m_pSearchBox->setListener(this);

    const float boxBottom = m_pSearchBox->getBoundingBox().minY();
    const float boxHeight = heightOf(m_pSearchBox);
    m_pSuggestions = AutosuggestResults::create({}, m_pSearchBox->getSearchBoxInputWidth());
    addChild(place(m_pSuggestions.get(), Anchor::TopLeft, {m_pSearchBox->getBoundingBox().minX(), boxBottom + dp(10)}),
             kWidgetDepth);
    m_pSuggestions->setListener(this);

    m_pTags = SearchTags::create({});
    addChild(place(m_pTags.get(), Anchor::TopLeft, {_getSafeMargin(dp(35)), boxBottom - boxHeight / 2}), kWidgetDepth);
    m_pTags->setListener(this);

    // Comes last, because it reads the heights of the box and the tags.
    m_fResultsViewHeight = calculateNewViewHeight();
    return true;
}

float QVSearchBase::calculateNewViewHeight() const {
    // The tags begin half the box's height below it.
    return windowSize().height - dp(5) - heightOf(m_pSearchBox) * 1.5f - heightOf(m_pTags) - dp(25) -
           _getSafeBottomMargin(0);
}

void QVSearchBase::switchToInputMode() {
    m_pSuggestions->setVisible(true);
    m_pTags->setVisible(false);
    switchToTableViewInputMode();
}

void QVSearchBase::switchToResultsMode() {
    m_pSuggestions->setVisible(false);
    m_pTags->setVisible(true);
    switchToTableViewResultsMode();
}

void QVSearchBase::onEnterTransitionDidFinish() {
    VexlorLayer::onEnterTransitionDidFinish();
    m_pSearchBox->setDismissKeyboardWhenTouchedOutside(false);
    if (m_sQuery.empty()) {
        switchToInputMode();
        m_pSearchBox->switchToInputMode();
        return;
    }
    switchToResultsMode();
    unpackSearchData();
    // The new tags may change the height, so they go in before the table is fitted.
    m_pTags->updateSearchTags(m_vRefinements);
    _fitResults();
    _fetchResults(_resultsTable()->isBack());
    // Fills the table without waiting for the reply: with the results held, or with a message that
    // the search is under way.
    refreshList(false);
}

std::pair<Node*, Size> QVSearchBase::_addResultsHolder() {
    const float side = _getSafeMargin(dp(12));
    const float bottom = _getSafeBottomMargin(0);
    auto* holder = makeGroup();
    holder->setPosition({side, bottom});
    addChild(holder, depth::kContent);
    // The width leaves the same margin on both sides: 800 with margins of 12 gives 776. The height
    // is kept at dp(1) or more.
    return {holder, {windowSize().width - 2 * side, std::max(dp(1), m_fResultsViewHeight - bottom)}};
}

void QVSearchBase::_fitResults() {
    _resultsTable()->resizeViewHeight(std::max(dp(1), calculateNewViewHeight() - _getSafeBottomMargin(0)));
}

void QVSearchBase::_showReply() {
    unpackSearchData();
    m_pTags->updateSearchTags(m_vRefinements);
    _fitResults();
    // Keeps the place, since the user may already be scrolling through stored results when the
    // reply comes.
    refreshList(true);
}

void QVSearchBase::_sayWhatResultsLack(bool anyHeld, size_t offered, size_t shown, const ResultTexts& texts) {
    VexlorMultiColumnTableView* table = _resultsTable();
    const std::string query = m_pSearchBox->getText();
    const bool online = isConnected();
    if (!anyHeld && !online) {
        // Offline with results held falls through all the branches, so stored results stand
        // without a message or a footer.
        table->setMessage(tr(texts.offline));
    } else if (online && shown >= 1 && shown <= kMostWithFooter) {
        // Popular searches follow 1 to 3 results; from 4 on nothing is added.
        m_pFooter->updateSearchFooter(query, m_vTopSearches, false);
        table->addFooter(m_pFooter);
    } else if (online && shown == 0) {
        // Tested first, because results that were offered but not shown were blocked, and saying
        // that nothing was found would be wrong.
        if (offered > 0) {
            table->setMessage(tr("TEXT_SEARCH_ALL_REPORTED"));
        } else if (m_bReplyReceived) {
            m_pFooter->updateSearchFooter(query, m_vTopSearches, true);
            // Centres the footer by putting an empty header above it. In a view of 400 a footer of
            // 100 gets a header of 150 and so spans 150 to 250. A footer taller than the view gets
            // a header of zero height.
            const float spare = table->getViewSize().height / 2 - heightOf(m_pFooter) / 2;
            table->addHeader(makeGroup({windowSize().width, std::max(0.0f, spare)}));
            table->addFooter(m_pFooter);
        } else if (m_bReplyFailed) {
            // Only a good reply says that nothing was found.
            table->setMessage(tr(texts.offline));
        } else {
            // Used only to measure the query, which is cut to its share of the window: with 0.5
            // and a window of 800, to 400.
            Label* measure = makeLabel({}, dp(30), {.font = fonts::kPlain});
            table->setMessage(
                tr(texts.finding, Ellipsizer::ellipsize(query, measure, windowSize().width * texts.findingWidth)));
        }
    }
}

void QVSearchBase::switchToTableViewInputMode() {
    // Visibility and touch change together, so that the table takes no touches while suggestions
    // are in its place.
    _resultsTable()->setVisible(false);
    _resultsTable()->setTouchEnabled(false);
}

void QVSearchBase::switchToTableViewResultsMode() {
    _resultsTable()->setVisible(true);
    _resultsTable()->setTouchEnabled(true);
}

void QVSearchBase::onSearchBoxEditingDidBegin(const std::string& text) {
    switchToInputMode();
    _requestSuggestions(text);
    m_sLastTypedText = text;
}

void QVSearchBase::onSearchBoxTextChanged(const std::string& text) {
    // Skipped only when the text was empty and still is. Going from "a" to empty does ask again,
    // which replaces the suggestions for "a".
    if (!m_sLastTypedText.empty() || !text.empty()) _requestSuggestions(text);
    m_sLastTypedText = text;
}

void QVSearchBase::onSearchBoxSendQuery(const std::string& text) {
    // Pending requests belong to the text being left, so they are dropped before the router moves
    // on.
    _cancelRequests();
    UIController::sharedInstance()->goCommunitySearch(text, {}, data::CommunityActivityType::Stored);
}

void QVSearchBase::onAutosuggestResultSelected(const std::string& text) {
    m_pSearchBox->setTextAndSendQuery(text);
}

void QVSearchBase::onTopSearchSelected(const std::string& text) {
    m_pSearchBox->setTextAndSendQuery(text);
}

void QVSearchBase::onSearchTagSelected(const std::string& tag) {
    // A tag narrows the search down by its word; a word the query already has would only repeat it.
    const std::string query = m_pSearchBox->getText();
    const auto lowered = [](std::string_view text) {
        std::string low(text);
        // The cast to unsigned char is needed because `tolower` is undefined for negative values,
        // which bytes of non-ASCII text can have.
        std::ranges::transform(low, low.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return low;
    };
    std::istringstream words(lowered(query));
    for (std::string word; words >> word;) {
        // Compares whole words without regard to case. For the query "Space Cat" the tag "cat"
        // sends the query unchanged, while "dog" is joined to it below; "cats" would not count as
        // "cat".
        if (word == lowered(tag)) return m_pSearchBox->setTextAndSendQuery(query);
    }
    m_pSearchBox->setTextAndSendQuery(tr("TEXT_SEARCHBOX_REFINEMENT_FORMAT", query, tag));
}

void QVSearchBase::onSaveInstanceState(BackStackState& state) {
    VexlorLayer::onSaveInstanceState(state);
    // Saves the query that this screen was opened with, not text typed since; `init` reads it back
    // under the same key.
    state.setString(kQueryKey, m_sQuery);
}

void QVSearchBase::onExit() {
    VexlorLayer::onExit();
    // The widgets point back to this screen, so they are detached when it leaves. The tests cover
    // an `init` that stopped before creating them.
    if (m_pSearchBox) m_pSearchBox->setListener(nullptr);
    if (m_pSuggestions) m_pSuggestions->setListener(nullptr);
    if (m_pTags) m_pTags->setListener(nullptr);
    if (m_pFooter) m_pFooter->setListener(nullptr);
}

}
