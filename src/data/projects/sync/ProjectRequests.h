#pragma once

namespace data {

class DataRequestQueue;

enum class ProjectQueue { Downloads, Screenshots, Samples, Uploads };

/// The project store's outstanding requests: their count, and the queues of those that go out one at a time.
/// Every cancel of the HTTP client, whoever makes it, empties the queues and zeroes the count.
class ProjectRequests {
public:
    static DataRequestQueue& queue(ProjectQueue which);

    static void incPendingRequests();
    /// Never below 0.
    static void decPendingRequests();
    static void clearPendingRequests();
    static int numPendingRequests();
    static bool hasPendingRequests() { return numPendingRequests() > 0; }
    static bool isAppSyncInProgress() { return hasPendingRequests(); }
    static bool hasPendingRequestsForProjectSelector();

    /// Cancels every request of the HTTP client; see there for `stopWorker`.
    static void cancelAllPendingRequests(bool stopWorker);
    /// The same, and the transfers that it interrupts are left for the next sync.
    static void cancelAllPendingStatic(bool stopWorker);
    /// Forgets all queued work without touching the HTTP client.
    static void logoutStatic();
};

}
