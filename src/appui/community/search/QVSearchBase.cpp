#include "appui/community/search/QVSearchBase.h"

#include "widgets/layout/Layout.h"

using namespace engine;

namespace appui {

namespace {

constexpr int kWidgetDepth = 15;

}

bool QVSearchBase::init(BackStackState* state, std::string_view query) {
    if (!VexlorLayer::init()) return false;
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

    m_pFooter = SearchFooter::create(m_sQuery, {}, true);
    m_pFooter->setListener(this);
    m_pFooter->setPosition({0, dp(20)});

    const Size window = windowSize();
    m_pSearchBox = SearchBox::create();
    addChild(place(m_pSearchBox.get(), Anchor::Top, {window.width / 2, window.height - dp(5)}), kWidgetDepth);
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

void QVSearchBase::onAutosuggestResultSelected(const std::string& text) {
    m_pSearchBox->setTextAndSendQuery(text);
}

void QVSearchBase::onTopSearchSelected(const std::string& text) {
    m_pSearchBox->setTextAndSendQuery(text);
}

void QVSearchBase::onSearchTagSelected(const std::string& tag) {
    m_pSearchBox->setTextAndSendQuery(tr("TEXT_SEARCHBOX_REFINEMENT_FORMAT", m_pSearchBox->getText(), tag));
}

void QVSearchBase::onSaveInstanceState(BackStackState& state) {
    VexlorLayer::onSaveInstanceState(state);
    state.setString(kQueryKey, m_sQuery);
}

void QVSearchBase::onExit() {
    VexlorLayer::onExit();
    if (m_pSearchBox) m_pSearchBox->setListener(nullptr);
    if (m_pSuggestions) m_pSuggestions->setListener(nullptr);
    if (m_pTags) m_pTags->setListener(nullptr);
    if (m_pFooter) m_pFooter->setListener(nullptr);
}

}
