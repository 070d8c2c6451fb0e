#pragma once

#include <condition_variable>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "data/net/transfer/CurlSession.h"
#include "data/net/transfer/Transfer.h"

namespace data {

/// The HTTP client's thread and its two queues: transfers in, by priority and then in order; results out.
class TransferWorker {
public:
    /// Throws `std::system_error` when there is no thread to be had.
    TransferWorker();
    /// Breaks off the running transfer and waits for the thread.
    ~TransferWorker();

    void push(Transfer transfer);
    std::optional<TransferResult> takeResult();
    bool hasWaitingTransfers() const;

    /// Drops the waiting transfers and the results. The running transfer is broken off unless it changes something
    /// on the service. With `stop` and transfers waiting, the worker counts as quitting until it is free again.
    void cancel(bool stop);
    bool isQuitting() const;

private:
    using Rank = std::pair<int, std::uint64_t>;  // priority, then id

    void _work();
    std::optional<Transfer> _waitForTransfer();

    mutable std::mutex m_mutex;
    std::condition_variable m_changed;
    std::map<Rank, Transfer> m_waiting;
    std::deque<TransferResult> m_vResults;
    bool m_bRunningOnlyReads = false;
    bool m_bRunningIsWanted = false;
    bool m_bQuitting = false;
    bool m_bEnding = false;

    std::atomic<bool> m_bInterrupted = false;
    CurlSession m_session{m_bInterrupted};
    std::thread m_thread;
};

}
