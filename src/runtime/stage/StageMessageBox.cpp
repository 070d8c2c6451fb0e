/*
 * Makes the stage's message box through the installed factory and keeps its message and question
 * state.
 */
#include "runtime/stage/StageMessageBox.h"

namespace runtime {
namespace {

StageMessageBox::Factory g_factory;

}

StageMessageBox* StageMessageBox::createForStage() {
    StageMessageBox* box = g_factory ? g_factory() : nullptr;
    // A factory that returns null still leaves the stage with a plain box.
    return box ? box : engine::create<StageMessageBox>();
}

void StageMessageBox::setFactory(Factory factory) {
    g_factory = std::move(factory);
}

void StageMessageBox::reset() {
    m_sMessage.clear();
    m_bMessageShown = false;
    m_fFontSize = kDefaultFontSize;
    m_fontColor = engine::kWhite;
    // The qualified call bypasses overrides, so a derived box has to close its own question.
    StageMessageBox::promptClear();
}

void StageMessageBox::answerPrompt(std::string_view response) {
    m_sResponse = response;
    m_ePromptState = PromptState::Answered;
}

void StageMessageBox::promptClear() {
    m_ePromptState = PromptState::Idle;
    m_sResponse.clear();
}

}
