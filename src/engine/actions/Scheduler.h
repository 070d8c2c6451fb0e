#pragma once

#include <string>
#include <string_view>

#include "engine/actions/TaskList.h"
#include "engine/core/Callback.h"

namespace engine {

/// Calls back every frame, at an interval or once, in the order of scheduling. Main thread only.
///
/// A timer belongs to a target, which may be any object, and has a key that is unique for that target. It ends when
/// the target dies, and the target cannot die during a call, so a callback may simply capture it. A callback may
/// schedule and unschedule anything, itself included; what it schedules is first due in the next frame.
class Scheduler {
public:
    static Scheduler* sharedInstance();

    /// Calls `callback` with the seconds since its last call; every frame at interval 0.
    /// Scheduling a key again replaces its callback and interval but keeps the time that has passed.
    void schedule(const Object* target, std::string_view key, Callback<float> callback, float interval = 0,
                  bool paused = false);
    /// Scheduling a key again starts its delay anew.
    void scheduleOnce(const Object* target, std::string_view key, Callback<float> callback, float delay,
                      bool paused = false);
    bool isScheduled(const Object* target, std::string_view key) const;

    void unschedule(const Object* target, std::string_view key);
    void unscheduleAllForTarget(const Object* target);

    void pauseTarget(const Object* target);
    void resumeTarget(const Object* target);

    /// One frame. The director calls it after `ActionManager::update`.
    void update(float seconds);

private:
    struct Timer {
        std::string key;
        Callback<float> callback;
        float interval = 0;
        bool repeats = false;
        float elapsed = 0;
    };
    using Task = TaskList<Timer>::Task;

    Task* _find(const Object* target, std::string_view key) const;
    void _advance(Task& task, float seconds);

    TaskList<Timer> m_timers;
};

}
