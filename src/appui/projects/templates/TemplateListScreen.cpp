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
    data::ProjectCallbacks::setSampleListReceivedTarget(weakCall(this, &TemplateListScreen::templateListReceived));
    data::ProjectCallbacks::setSampleReceivedTarget(weakCall(this, &TemplateListScreen::templateReceived));
    m_pProjectHandle->syncSampleList(m_pCategory);
    refreshList(false);
}

void TemplateListScreen::onEnterTransitionDidFinish() {
    VexlorLayer::onEnterTransitionDidFinish();
    if (!m_bCameBack && VexlorI18N::hasIncompleteTemplateTranslations()) {
        _okPrompt(tr("TEXT_TEMPLATES_INCOMPLETE_TRANSLATIONS"));
    }
}

void TemplateListScreen::onExit() {
    VexlorLayer::onExit();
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
