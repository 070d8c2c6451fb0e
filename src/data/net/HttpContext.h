#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/AutoreleasePool.h"

namespace data {

/// How a JSON call ended. Handlers may store outcomes of their own in a context, so that holds a plain int.
enum RequestStatus : int {
    kRequestOk = 0,
    kRequestNoResponse = 1,
    kRequestTransferFailed = 2,
    kRequestRefused = 3,  ///< "result" is there, but not true
    kRequestNotJson = 5,
    kRequestNoResult = 6,
};

/// Travels with one request and comes back with its response: what the caller needs to finish the job, and how a
/// download is to be handled. Main thread only; the client copies what its worker needs when the request is queued.
/// The contexts of the single services are in HttpContexts.h.
class HttpContext : public engine::Object {
public:
    static HttpContext* create() { return engine::create<HttpContext>(); }

    void setRequestStatus(int status) { m_iRequestStatus = status; }
    int getRequestStatus() const { return m_iRequestStatus; }
    /// How many more attempts a failed download makes, each resuming where the last one stopped.
    void setNumRetries(int count) { m_iNumRetries = count; }
    int getNumRetries() const { return m_iNumRetries; }
    /// The "guid" of the error with which the service turned the request down; -1 when it did not.
    void setServiceErrorGuid(int guid) { m_iServiceErrorGuid = guid; }
    int getServiceErrorGuid() const { return m_iServiceErrorGuid; }
    bool serviceIsFull() const;
    /// libcurl's result for the last attempt.
    void setCurlStatus(int status) { m_iCurlStatus = status; }
    int getCurlStatus() const { return m_iCurlStatus; }

    /// Has the worker unpack a downloaded archive into `HttpResponsePacket::unpackedDir`.
    void setShouldUnzipInBackgroundThread(bool unzip) { m_bShouldUnzip = unzip; }
    bool shouldUnzipInBackgroundThread() const { return m_bShouldUnzip; }
    void setShouldDeleteZipFileInBackgroundThread(bool remove) { m_bShouldDeleteZip = remove; }
    bool shouldDeleteZipFileInBackgroundThread() const { return m_bShouldDeleteZip; }

    /// False when the request has to go through the platform, for its proxy settings.
    bool shouldUseCurl() const;

    static std::string errorMessage(std::string_view key);

private:
    int m_iRequestStatus = kRequestOk;
    int m_iNumRetries = 0;
    int m_iCurlStatus = 0;
    int m_iServiceErrorGuid = -1;
    bool m_bShouldUnzip = false;
    bool m_bShouldDeleteZip = false;
};

/// All that the main thread and the worker share about a running transfer.
struct TransferProgress {
    std::atomic<bool> cancelled = false;
    std::atomic<std::uint64_t> total = 0;
    std::atomic<std::uint64_t> done = 0;
};

/// The context of a download that can be watched and stopped. A stopped download completes, as a failure.
class HttpContextWithProgressAndCancel : public HttpContext {
public:
    struct Progress {
        std::uint64_t total;  ///< in bytes; 0 while not known
        std::uint64_t done;
    };

    static HttpContextWithProgressAndCancel* create() { return engine::create<HttpContextWithProgressAndCancel>(); }

    void cancel() { m_pProgress->cancelled = true; }
    bool shouldCancel() const { return m_pProgress->cancelled; }
    void setProgress(std::uint64_t total, std::uint64_t done);
    Progress getProgress() const { return {m_pProgress->total, m_pProgress->done}; }
    const std::shared_ptr<TransferProgress>& sharedProgress() const { return m_pProgress; }

private:
    std::shared_ptr<TransferProgress> m_pProgress = std::make_shared<TransferProgress>();
};

}
