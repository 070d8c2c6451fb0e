#include "data/projects/sync/ProjectRequests.h"

#include <algorithm>
#include <map>

#include "data/net/DataRequestQueue.h"
#include "data/net/HttpRequest.h"
#include "data/projects/store/ProjectCleanup.h"
#include "engine/core/Immortal.h"
#include "engine/core/NotificationCenter.h"

namespace data {

namespace {

struct PendingWork : engine::Object {
    PendingWork() {
        engine::NotificationCenter::sharedInstance()->addObserver(this, kEventHttpRequestsCancelled,
                                                                  engine::weakCall(this, &PendingWork::forget));
    }

    void forget() {
        for (auto& [which, queue] : queues) queue.removeAllObjects();
        count = 0;
    }

    std::map<ProjectQueue, DataRequestQueue> queues;
    int count = 0;
};

PendingWork& pending() {
    return engine::immortal<PendingWork>();
}

}

DataRequestQueue& ProjectRequests::queue(ProjectQueue which) {
    return pending().queues[which];
}

void ProjectRequests::incPendingRequests() {
    ++pending().count;
}

void ProjectRequests::decPendingRequests() {
    pending().count = std::max(pending().count - 1, 0);
}

void ProjectRequests::clearPendingRequests() {
    pending().count = 0;
}

int ProjectRequests::numPendingRequests() {
    return pending().count;
}

bool ProjectRequests::hasPendingRequestsForProjectSelector() {
    return queue(ProjectQueue::Downloads).count() > 0 || queue(ProjectQueue::Screenshots).count() > 0 ||
           HttpRequest::sharedHttpRequest()->hasPendingRequests();
}

void ProjectRequests::cancelAllPendingRequests(bool stopWorker) {
    HttpRequest::sharedHttpRequest()->cancelPendingRequests(stopWorker);
}

void ProjectRequests::cancelAllPendingStatic(bool stopWorker) {
    cancelAllPendingRequests(stopWorker);
    ProjectCleanup::removeFlagsStatic();
}

void ProjectRequests::logoutStatic() {
    pending().forget();
}

}
