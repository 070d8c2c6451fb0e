#pragma once

#include <curl/curl.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>

namespace data {

struct Transfer;

/// The worker's hold on libcurl. It outlives the single transfers, so that the CA bundle is parsed only once.
class CurlSession {
public:
    struct Attempt {
        std::string url;
        /// Gets the body of a 2xx reply, and of no other. False ends the attempt as a write error.
        std::function<bool(std::string_view)> sink;
        std::string archivePath{};  ///< what an upload sends
    };

    struct Outcome {
        bool succeeded() const { return code == CURLE_OK && isSuccessStatus(status); }

        CURLcode code = CURLE_OK;
        int status = 0;  ///< 0 unless a reply arrived whole
        std::string errorText{};
        std::string redirectUrl{};
        /// The body of a reply of 400 and above, as far as it is short: the service's "error" object.
        std::string refusal{};
    };

    static bool isSuccessStatus(long status) { return status >= 200 && status <= 299; }

    /// The running attempt is broken off soon after `interrupted` turns true. Make it on the main thread.
    explicit CurlSession(const std::atomic<bool>& interrupted);

    /// Follows redirects itself, since libcurl would take the token header along to any host.
    Outcome fetch(const Transfer& transfer, Attempt attempt);

private:
    CURLcode _run(CURL* handle, const Transfer& transfer);

    const std::atomic<bool>& m_bInterrupted;
    std::unique_ptr<CURLM, decltype(&curl_multi_cleanup)> m_pMulti;
};

}
