/*
 * Keeps the saved states in order, with the screen on display last. Lookups on an empty stack give
 * the invalid state or id instead of failing.
 */
#include "widgets/screen/VexlorController.h"

#include "engine/scene/Director.h"
#include "widgets/screen/VexlorLayer.h"
#include "widgets/screen/VexlorSceneBase.h"

namespace appui {

void VexlorController::popSceneBackStack() {
    if (!m_vBackStack.empty()) m_vBackStack.pop_back();
}

void VexlorController::clearSceneBackStack() {
    while (!m_vBackStack.empty()) m_vBackStack.pop_back();
}

BackStackState& VexlorController::getCurrentState() {
    return m_vBackStack.empty() ? BackStackState::invalidState() : m_vBackStack.back();
}

// Writes to whatever is on top, so it must run before `rememberScene` adds the next screen.
// Without a running screen of the right type, nothing is saved.
void VexlorController::saveInstanceState() {
    const auto* scene = dynamic_cast<VexlorSceneBase*>(engine::Director::sharedInstance()->getRunningScene());
    if (!scene || m_vBackStack.empty()) return;
    if (auto* screen = dynamic_cast<VexlorLayer*>(scene->getLayerAsNode())) {
        screen->onSaveInstanceState(m_vBackStack.back());
    }
}

std::vector<SceneId> VexlorController::getBackStackIds() const {
    std::vector<SceneId> ids;
    ids.reserve(m_vBackStack.size());
    for (const BackStackState& state : m_vBackStack) ids.push_back(state.getId());
    return ids;
}

SceneId VexlorController::_idBelowTop(size_t steps) const {
    // With three entries, one step below the top is index 3 - 1 - 1 = 1. The check comes first
    // because the unsigned subtraction would wrap.
    return steps < m_vBackStack.size() ? m_vBackStack[m_vBackStack.size() - 1 - steps].getId() : SceneId::Invalid;
}

}
