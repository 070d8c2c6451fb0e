/*
 * Collects work from all threads in one locked queue, which the main thread empties in batches.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <vector>

#include "engine/core/Immortal.h"

namespace engine {

namespace {

struct Inbox {
    std::mutex mutex;
    std::vector<std::function<void()>> work;
};

}

void MainThread::post(std::function<void()> work) {
    Inbox& inbox = immortal<Inbox>();
    const std::scoped_lock lock(inbox.mutex);
    inbox.work.push_back(std::move(work));
}

void MainThread::runPosted() {
    Inbox& inbox = immortal<Inbox>();
    std::unique_lock lock(inbox.mutex);
    const auto due = std::exchange(inbox.work, {});
    // Work runs unlocked, so it may post again; what it posts lands in the emptied queue for the
    // next call.
    lock.unlock();
    for (const auto& work : due) work();
}

}
