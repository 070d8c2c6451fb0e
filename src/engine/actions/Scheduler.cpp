#include "engine/actions/Scheduler.h"

#include "engine/actions/Action.h"
#include "engine/core/Immortal.h"

namespace engine {

Scheduler* Scheduler::sharedInstance() {
    return &immortal<Scheduler>();
}

void Scheduler::schedule(const Object* target, std::string_view key, Callback<float> callback, float interval,
                         bool paused) {
    Task* task = _find(target, key);
    if (!task) task = &m_timers.add(target, {std::string(key)}, paused);
    task->paused = paused;
    task->work.interval = interval;
    task->work.repeats = true;
    task->work.callback.swap(callback);
}

void Scheduler::scheduleOnce(const Object* target, std::string_view key, Callback<float> callback, float delay,
                             bool paused) {
    unschedule(target, key);
    m_timers.add(target, {std::string(key), std::move(callback), delay}, paused);
}

bool Scheduler::isScheduled(const Object* target, std::string_view key) const {
    return _find(target, key);
}

void Scheduler::unschedule(const Object* target, std::string_view key) {
    if (Task* task = _find(target, key)) m_timers.remove(*task);
}

void Scheduler::unscheduleAllForTarget(const Object* target) {
    for (const auto& task : m_timers.of(target)) m_timers.remove(*task);
}

void Scheduler::pauseTarget(const Object* target) {
    for (const auto& task : m_timers.of(target)) task->paused = true;
}

void Scheduler::resumeTarget(const Object* target) {
    for (const auto& task : m_timers.of(target)) task->paused = false;
}

void Scheduler::update(float seconds) {
    m_timers.run([&](Task& task) { _advance(task, seconds); });
}

Scheduler::Task* Scheduler::_find(const Object* target, std::string_view key) const {
    for (const auto& task : m_timers.of(target)) {
        if (task->work.key == key) return task.get();
    }
    return nullptr;
}

void Scheduler::_advance(Task& task, float seconds) {
    Timer& timer = task.work;
    timer.elapsed += seconds;
    if (!hasLasted(timer.elapsed, timer.interval)) return;

    const float elapsed = std::exchange(timer.elapsed, 0.f);
    notify(timer.repeats ? timer.callback : m_timers.remove(task).callback, elapsed);
}

}
