/*
 * Shares each frame among the running scripts, round robin, by moving a cursor through one list.
 * Each turn takes the script at the cursor, runs its slice, drops it if it has ended and advances.
 * Stopping or withdrawing may happen during a slice, so the cursor can point outside the list
 * until the next turn brings it back.
 */
#include "runtime/scheduler/Scheduler.h"

#include <algorithm>

#include "engine/scene/Director.h"
#include "runtime/scheduler/Script.h"
#include "runtime/scheduler/TimeLimit.h"

namespace runtime {

namespace {

constexpr int kSlicesPerFrame = 19;

}

bool Scheduler::contains(const Script* script) const {
    return _indexOf(*script) < std::ssize(m_vScripts);
}

Script* Scheduler::current() const {
    return m_iCursor >= 0 && m_iCursor < std::ssize(m_vScripts) ? m_vScripts[m_iCursor].get() : nullptr;
}

void Scheduler::append(Script* script) {
    m_vScripts.emplace_back(script);
}

void Scheduler::stop(const ScriptFilter& isChosen) {
    std::erase_if(m_vScripts, [&](Script* script) {
        if (!isChosen(*script)) return false;
        script->reset();
        return true;
    });
    // Otherwise a script that was just reset would still claim the next turn.
    if (m_pCutOff && !m_pCutOff->isRunning()) m_pCutOff.reset();
}

void Scheduler::withdraw(const ScriptFilter& isChosen) {
    const size_t before = m_vScripts.size();
    stop(isChosen);
    m_iCursor -= static_cast<int>(before - m_vScripts.size());
}

void Scheduler::clear() {
    stop([](const Script&) { return true; });
    // The advance after the current slice turns -1 into 0, so scripts appended meanwhile start
    // with the first.
    m_iCursor = -1;
}

void Scheduler::runSlices(const RunMode& mode) {
    if (m_vScripts.empty()) return;
    const std::chrono::duration<double> interval(engine::Director::sharedInstance()->getAnimationInterval());
    const auto turboDeadline = TimeLimit::readClock() + interval;
    int slicesLeft = kSlicesPerFrame;
    const auto mayGoOn = [&] {
        // `mode` is read before each turn, so a change made by a script counts from the next one.
        return mode == RunMode::Turbo ? TimeLimit::readClock() < turboDeadline : slicesLeft-- > 0;
    };

    TimeLimit limit;
    while (!m_vScripts.empty() && !limit.isOver() && mayGoOn()) {
        // The reference keeps the script alive if its own slice removes it from the list.
        const engine::Ref script = _takeTurn();
        script->runSlice(limit);
        if (!script->isRunning()) {
            _finish(*script);
        } else if (script->isRequestBlocking()) {
            m_pCutOff = script;
        }
        if (!m_vScripts.empty()) m_iCursor = (m_iCursor + 1) % static_cast<int>(m_vScripts.size());
    }
}

Script* Scheduler::_takeTurn() {
    if (const engine::Ref cutOff = std::move(m_pCutOff); cutOff && cutOff->isRequestBlocking()) {
        m_iCursor = _indexOf(*cutOff);
    }
    // A withdrawal can leave the cursor negative, and a removal can leave it past the end. The
    // list must not be empty here.
    m_iCursor = std::max(m_iCursor, 0) % static_cast<int>(m_vScripts.size());
    return current();
}

void Scheduler::_finish(Script& script) {
    const int index = _indexOf(script);
    // The script may already have been removed during its slice.
    if (index == std::ssize(m_vScripts)) return;
    // With A, B, C and the cursor at 1, the end of B sets it to 0, and the advance in `runSlices`
    // then reaches C.
    if (index == m_iCursor) m_iCursor = std::max(index - 1, 0);
    script.setReceivedValue(BlockValue::emptyText());
    m_vScripts.erase(m_vScripts.begin() + index);
}

int Scheduler::_indexOf(const Script& script) const {
    return static_cast<int>(std::ranges::find(m_vScripts, &script, &engine::Ref<Script>::get) - m_vScripts.begin());
}

}
