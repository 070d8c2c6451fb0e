/*
 * Ties a category's template list to the time the screen is showing. onEnter() registers the
 * callbacks, asks for a sync and shows what is already there; the reply passes through
 * _listReceived(), which records the outcome for _emptyListKey() before the subclass redraws.
 * onExit() takes the callbacks away and cancels pending requests. A subclass must have filled
 * m_pProjectHandle before onEnter() runs, since the sync goes through it.
 */
#include "appui/projects/templates/TemplateListScreen.h"

#include "appui/shell/RouteTypes.h"
#include "data/i18n/VexlorI18N.h"
#include "data/net/HttpContexts.h"
#include "data/projects/ProjectItem.h"
#include "data/projects/community/ProjectCategory.h"
#include "data/projects/sync/ProjectCallbacks.h"
#include "data/projects/sync/ProjectRequests.h"
#include "widgets/text/Ellipsizer.h"

namespace appui {

namespace {

constexpr float kTitleShare = 0.7F;

}

void TemplateListScreen::_takeCategory(data::ProjectCategory* category, const BackStackState* state) {
    m_pCategory = state && state->getCategory() ? state->getCategory() : category;
    if (state) m_bCameBack = state->getBool(stateKeys::kCameBack);
}

std::string TemplateListScreen::getTitle() const {
    if (!m_pCategory) return {};
    auto* measure = makeLabel("", dp(40));
    return Ellipsizer::ellipsize(m_pCategory->getName(), measure, windowSize().width * kTitleShare);
}

void TemplateListScreen::onEnter() {
    VexlorLayer::onEnter();
    // Both targets are set before the sync starts, so a reply that comes at once still finds its
    // receiver.
    data::ProjectCallbacks::setSampleListReceivedTarget(weakCall(this, &TemplateListScreen::_listReceived));
    data::ProjectCallbacks::setSampleReceivedTarget(weakCall(this, &TemplateListScreen::templateReceived));
    // Reset on each entry, or an empty list would show the outcome of the previous visit while the
    // new sync runs.
    m_listReply = ListReply::Awaited;
    m_pProjectHandle->syncSampleList(m_pCategory);
    refreshList(false);
}

void TemplateListScreen::_listReceived(data::ProjectItem* sender) {
    // The store hands back the handle with the list, and nothing when the list could not be had.
    m_listReply = sender ? ListReply::Received : ListReply::Failed;
    templateListReceived(sender);
}

const char* TemplateListScreen::_emptyListKey() const {
    switch (m_listReply) {
        case ListReply::Received: return "TEXT_SAMPLES_NONE";
        case ListReply::Failed: return "TEXT_SAMPLES_FAILED";
        case ListReply::Awaited: break;
    }
    return "TEXT_SAMPLES_DOWNLOADING";
}

void TemplateListScreen::onEnterTransitionDidFinish() {
    VexlorLayer::onEnterTransitionDidFinish();
    if (!m_bCameBack && VexlorI18N::hasIncompleteTemplateTranslations()) {
        _okPrompt(tr("TEXT_TEMPLATES_INCOMPLETE_TRANSLATIONS"));
    }
}

void TemplateListScreen::onExit() {
    VexlorLayer::onExit();
    // Empty targets keep later replies from being sent to a screen that has left.
    data::ProjectCallbacks::setSampleListReceivedTarget({});
    data::ProjectCallbacks::setSampleReceivedTarget({});
    data::ProjectRequests::cancelAllPendingStatic(_cancelsAsShutdown());
}

void TemplateListScreen::onSaveInstanceState(BackStackState& state) {
    VexlorLayer::onSaveInstanceState(state);
    _saveListState(state);
    state.setCategory(m_pCategory);
}

}
