#pragma once

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/WeakRef.h"

namespace engine {

/// The bookkeeping that the scheduler and the action manager share: work that belongs to a target, kept in the order
/// in which it was added. Anything may be added or removed while the list is being run.
template <class Work>
class TaskList {
public:
    struct Task {
        Work work;
        WeakRef<const Object> target;
        const Object* address;  // still names the target's bucket once it has died
        bool paused;
        bool removed = false;
    };
    using Tasks = std::vector<std::shared_ptr<Task>>;

    Task& add(const Object* target, Work work, bool paused) {
        const auto task = std::make_shared<Task>(Task{std::move(work), target, target, paused});
        m_vOrder.push_back(task);
        m_byTarget[target].push_back(task);
        return *task;
    }

    /// A copy, so that the caller may change the list as it goes.
    Tasks of(const Object* target) const {
        const auto bucket = m_byTarget.find(target);
        if (bucket == m_byTarget.end()) return {};
        Tasks tasks = bucket->second;
        std::erase_if(tasks, [](const auto& task) { return !task->target; });  // an earlier owner of the address
        return tasks;
    }

    Tasks all() const { return m_vOrder; }

    /// Gives the work back, so that it dies only when the caller is ready for what its destructor may do.
    Work remove(Task& task) {
        if (std::exchange(task.removed, true)) return {};
        const auto bucket = m_byTarget.find(task.address);
        std::erase_if(bucket->second, [&](const auto& other) { return other.get() == &task; });
        if (bucket->second.empty()) m_byTarget.erase(bucket);
        return std::exchange(task.work, {});
    }

    /// Visits the tasks that are not paused, keeping each one's target alive meanwhile. New ones wait for the next run.
    template <class Visit>
    void run(Visit visit) {
        for (const auto& task : all()) {
            if (const Ref<const Object> target = task->target.lock(); !target) {
                remove(*task);
            } else if (!task->removed && !task->paused) {
                visit(*task);
            }
        }
        std::erase_if(m_vOrder, [](const auto& task) { return task->removed; });
    }

private:
    Tasks m_vOrder;
    std::unordered_map<const Object*, Tasks> m_byTarget;
};

}
