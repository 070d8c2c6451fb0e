/*
 * Runs transfers one at a time on a thread of its own and keeps the results until they are
 * fetched. `push` queues a transfer, `_waitForTransfer` takes it out, `_work` performs it without
 * holding the mutex, and `takeResult` hands the result over. The mutex guards both queues and the
 * plain flags; `m_bInterrupted` is atomic because the running attempt reads it without the lock.
 */
#include "data/net/transfer/TransferWorker.h"

namespace data {

// `m_thread` is the last member, so the queues, flags and session exist before `_work` starts.
TransferWorker::TransferWorker() : m_thread([this] { _work(); }) {}

TransferWorker::~TransferWorker() {
    {
        const std::scoped_lock lock(m_mutex);
        m_bEnding = true;
        // Set under the lock, so that `_waitForTransfer` cannot reset it afterwards: it sees
        // `m_bEnding` first and returns.
        m_bInterrupted = true;
    }
    m_changed.notify_one();
    m_thread.join();
}

void TransferWorker::push(Transfer transfer) {
    const std::scoped_lock lock(m_mutex);
    // The map's smallest rank is served first: (0, 7) goes before (1, 3), and (1, 3) before (1,
    // 4).
    const Rank rank(transfer.priority, transfer.id);
    m_waiting.emplace(rank, std::move(transfer));
    m_changed.notify_one();
}

std::optional<TransferResult> TransferWorker::takeResult() {
    const std::scoped_lock lock(m_mutex);
    if (m_vResults.empty()) return std::nullopt;
    TransferResult result = std::move(m_vResults.front());
    m_vResults.pop_front();
    return result;
}

bool TransferWorker::hasWaitingTransfers() const {
    const std::scoped_lock lock(m_mutex);
    return !m_waiting.empty();
}

void TransferWorker::cancel(bool stop) {
    const std::scoped_lock lock(m_mutex);
    if (stop && !m_waiting.empty()) m_bQuitting = true;
    m_waiting.clear();
    m_vResults.clear();
    // A running transfer that is not broken off still finishes, but `_work` then drops its result.
    m_bRunningIsWanted = false;
    if (m_bRunningOnlyReads) m_bInterrupted = true;
    // Wakes an idle worker, whose wait condition clears `m_bQuitting`.
    m_changed.notify_one();
}

bool TransferWorker::isQuitting() const {
    const std::scoped_lock lock(m_mutex);
    return m_bQuitting;
}

void TransferWorker::_work() {
    for (;;) {
        const std::optional<Transfer> transfer = _waitForTransfer();
        if (!transfer) return;
        TransferResult result = perform(*transfer, m_session);
        // Declared after `result` and so released before it: an unwanted result deletes its folder
        // outside the lock.
        const std::scoped_lock lock(m_mutex);
        if (m_bRunningIsWanted) m_vResults.push_back(std::move(result));
    }
}

std::optional<Transfer> TransferWorker::_waitForTransfer() {
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] {
        m_bQuitting = false;  // being here at all means that the worker is free
        return m_bEnding || !m_waiting.empty();
    });
    if (m_bEnding) return std::nullopt;

    Transfer transfer = std::move(m_waiting.extract(m_waiting.begin()).mapped());
    m_bRunningOnlyReads = transfer.type != HttpRequestType::Post && transfer.type != HttpRequestType::Upload;
    m_bRunningIsWanted = true;
    // Clears what a cancel left behind, or the new transfer would be broken off at once.
    m_bInterrupted = false;
    return transfer;
}

}
