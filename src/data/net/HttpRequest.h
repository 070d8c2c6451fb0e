#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "data/net/HttpPackets.h"

namespace data {

class SendProjectHttpContext;
class TransferWorker;
struct Transfer;
struct TransferResult;

/// Posted at every `cancelPendingRequests`, after the owners of the cancelled requests have been told.
inline constexpr std::string_view kEventHttpRequestsCancelled = "http-requests-cancelled";

/// Posted when the service has answered a request that carried the stored user token with 401: the token has
/// ended, and the user has to sign in again.
inline constexpr std::string_view kEventTokenRefused = "service-token-refused";

/// The one HTTP client. A worker thread performs the requests one at a time, by priority and then in order; each
/// frame hands at most one response to its completion. Main thread only. For calls to the service, `ServiceCall`
/// says the same in fewer words.
///
/// Only http and https are spoken, and the token and basic credentials go to the service's host alone, whatever
/// the URL and wherever it redirects.
class HttpRequest {
public:
    static HttpRequest* sharedHttpRequest();
    /// Also sets the timeouts.
    static HttpRequest* sharedHttpRequestV1(int connectSeconds, int totalSeconds);
    /// Drops every request without a call, breaks off the running transfer and waits for the worker to end.
    static void purgeSharedHttpRequest();

    HttpRequest();
    ~HttpRequest();

    /// For the requests queued from now on.
    void setTimeouts(HttpTimeouts timeouts) { m_timeouts = timeouts; }
    HttpTimeouts getTimeouts() const { return m_timeouts; }

    HttpQueueResult addGetTask(std::string url, HttpCompletion completion, HttpOptions options = {});
    HttpQueueResult addPostTask(std::string url, std::string body, HttpCompletion completion, HttpOptions options = {});
    HttpQueueResult addPostTask(std::string url, const HttpHeaderPairs& form, HttpCompletion completion,
                                HttpOptions options = {});
    /// Stores each URL in the temporary folder, under the text after its last "/" cut before the last "?".
    HttpQueueResult addDownloadTask(std::vector<std::string> urls, HttpCompletion completion, HttpOptions options = {},
                                    HttpRequestType type = HttpRequestType::Download);
    /// Sends those of the files that exist as one archive. The context must be a `SendProjectHttpContext`.
    HttpQueueResult addUploadTask(std::string url, std::vector<std::string> files, HttpCompletion completion,
                                  HttpOptions options);

    /// Silences every caller's requests: none completes, and each one's `onCancelled` runs before this returns.
    /// A running GET or download is broken off; a running POST or upload goes on unheard. With `stopWorker` and
    /// requests waiting, POSTs are refused until the running transfer has ended.
    void cancelPendingRequests(bool stopWorker);
    /// Whether requests wait for their turn. The running one does not count.
    bool hasPendingRequests() const;
    /// Whether every request has been delivered or cancelled.
    bool isIdle() const { return m_outstanding.empty(); }
    bool isQuittingHack() const;

    /// The work of one frame, which the client arranges by itself.
    void httpRequestCallback();

    static void addStandardHeaders(std::vector<std::string>& headers, bool basicAuthentication, bool token);
    /// The token header, for the service's pages in the web view.
    static void addStandardHeaders(HttpHeaderPairs& headers);

    /// Credentials are masked.
    static void logRequest(const HttpRequestPacket& packet);
    static void logResponse(const HttpResponsePacket& response);
    static void logCurlError(int code, const HttpRequestPacket& packet);

private:
    struct Outstanding {
        HttpRequestPacket packet;
        std::shared_ptr<TransferProgress> progress;
        std::uint64_t bytesReported = 0;
    };

    HttpQueueResult _queue(HttpRequestPacket packet);
    bool _startWorker();
    void _releaseRequestQueue();
    void _scheduleDelivery();
    void _reportProgress();
    void _deliver(TransferResult result);

    HttpTimeouts m_timeouts;
    std::unique_ptr<TransferWorker> m_pWorker;
    std::map<std::uint64_t, Outstanding> m_outstanding;  // by id
    std::uint64_t m_iLastId = 0;
    bool m_bDeliveryScheduled = false;
};

}
