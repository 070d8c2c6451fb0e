#pragma once

// The plain values that both the HTTP client and its worker use.

namespace data {

enum class HttpRequestType {
    Get = 0,
    Post = 1,
    Download = 2,
    Upload = 3,
    DownloadWithProgress = 4,  ///< needs an `HttpContextWithProgressAndCancel`
};

/// In seconds.
struct HttpTimeouts {
    int connect = 30;
    int total = 60;
};

inline constexpr HttpTimeouts kShortCallTimeouts{10, 10};
inline constexpr HttpTimeouts kUsualTimeouts{10, 60};
inline constexpr HttpTimeouts kLargeDownloadTimeouts{10, 300};

enum class HttpQueueResult {
    Queued = 0,
    Stopping = 1,  ///< only for a POST, just after `cancelPendingRequests(true)`
    NoWorker = 2,
};

}
