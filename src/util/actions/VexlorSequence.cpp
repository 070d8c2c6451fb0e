/*
 * Plays a list of actions by index, where -1 means that none runs. Starting the sequence starts
 * the first action, and `step` reaches only the current one. `isDone` does the switching: it stops
 * a finished action and starts the next on the same target, which is first stepped after that.
 */
#include "util/actions/VexlorSequence.h"

#include "engine/core/AutoreleasePool.h"

namespace glyphor::actions {

VexlorSequence* VexlorSequence::create(std::vector<engine::Ref<engine::Action>> actions) {
    const auto made = engine::makeRef<VexlorSequence>();
    return made->initWithVector(std::move(actions)) ? engine::autorelease(made) : nullptr;
}

bool VexlorSequence::initWithVector(std::vector<engine::Ref<engine::Action>> actions) {
    m_vActions.clear();
    for (engine::Action* action : actions) addAction(action);
    return true;
}

void VexlorSequence::addAction(engine::Action* action) {
    if (action) m_vActions.emplace_back(action);
}

engine::Action* VexlorSequence::getCurrentAction() const {
    return m_iCurrent >= 0 ? m_vActions[m_iCurrent].get() : nullptr;
}

VexlorSequence* VexlorSequence::clone() const {
    std::vector<engine::Ref<engine::Action>> copies;
    for (const engine::Action* action : m_vActions) copies.emplace_back(action->clone());
    return create(std::move(copies));
}

void VexlorSequence::startWithTarget(engine::Node* target) {
    Action::startWithTarget(target);
    // An empty sequence keeps -1 and so is done at the first question.
    m_iCurrent = -1;
    if (m_vActions.empty()) return;
    m_iCurrent = 0;
    m_vActions[0]->startWithTarget(target);
}

void VexlorSequence::stop() {
    if (engine::Action* current = getCurrentAction()) current->stop();
    m_iCurrent = -1;
    Action::stop();
}

void VexlorSequence::step(float seconds) {
    if (engine::Action* current = getCurrentAction()) current->step(seconds);
}

bool VexlorSequence::isDone() {
    engine::Action* current = getCurrentAction();
    if (!current) return true;
    if (!current->isDone()) return false;
    current->stop();
    if (m_iCurrent + 1 == std::ssize(m_vActions)) {
        // Without this, a later `stop` would stop the last action a second time.
        m_iCurrent = -1;
        return true;
    }
    // Stays false even if the action just started is already done; the next call finds that out.
    m_vActions[++m_iCurrent]->startWithTarget(getTarget());
    return false;
}

}
