/*
 * Performs a transfer with libcurl and follows redirects itself. For each address `fetch` builds a
 * fresh `Exchange`, which sets up an easy handle and collects the reply, and `_run` drives that
 * handle on the session's multi handle until it ends or is cancelled. Taking each hop separately
 * lets `fetch` decide anew about credentials and the time left. The body of a successful reply
 * goes to the attempt's sink; that of a refusal is kept as text for the outcome.
 */
#include "data/net/transfer/CurlSession.h"

#include <array>
#include <chrono>

#include "data/net/transfer/Transfer.h"
#include "data/net/transfer/Urls.h"

namespace data {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int kMaxRedirects = 20;
/// Enough for any "error" object of the service's; a longer body of a refusal is not read.
constexpr std::size_t kMaxRefusalBytes = 64 << 10;
/// How long a silent connection keeps a cancel waiting.
constexpr int kPollMilliseconds = 20;

CURLM* startLibrary() {
    // `curl_global_init` has to precede other libcurl use; the static runs it once, however many
    // sessions are made.
    [[maybe_unused]] static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    return curl_multi_init();
}

/// One request and its reply, without redirects.
class Exchange {
public:
    Exchange(const Transfer& transfer, const CurlSession::Attempt& attempt)
        : m_transfer(transfer), m_attempt(attempt) {}

    /// False when any option was refused.
    bool prepare(bool withCredentials, long timeoutMilliseconds) {
        return m_pHandle && _configureCURL(timeoutMilliseconds) && _setAddress() && _setHeaders(withCredentials) &&
               _setBody() && _setCallbacks();
    }

    CURL* handle() const { return m_pHandle.get(); }

    CurlSession::Outcome outcome(CURLcode code) const {
        if (code != CURLE_OK) return {code, 0, m_errorText[0] ? m_errorText.data() : curl_easy_strerror(code)};
        const char* redirect = nullptr;
        // With redirects not followed, libcurl reports the target it would have gone to, and that
        // sends `fetch` round again.
        curl_easy_getinfo(handle(), CURLINFO_REDIRECT_URL, &redirect);
        const long status = _status();
        return {code, static_cast<int>(status), {}, redirect ? redirect : "", status >= 400 ? m_refusal : ""};
    }

private:
    // `curl_easy_setopt` is variadic and converts nothing, so the value must have the exact type
    // the option wants: 1L, not 1.
    bool _set(CURLoption option, auto value) { return curl_easy_setopt(handle(), option, value) == CURLE_OK; }

    bool _configureCURL(long timeoutMilliseconds) {
        _set(CURLOPT_CAPATH, nullptr);  // trust the platform's bundle and nothing besides
        // NOSIGNAL keeps libcurl's timeouts from using signals, which do not suit a worker thread.
        // The total is in milliseconds, the connect limit in seconds.
        return _set(CURLOPT_NOSIGNAL, 1L) && _set(CURLOPT_ERRORBUFFER, m_errorText.data()) &&
               _set(CURLOPT_TIMEOUT_MS, timeoutMilliseconds) &&
               _set(CURLOPT_CONNECTTIMEOUT, long{m_transfer.timeouts.connect}) && _set(CURLOPT_SSL_VERIFYPEER, 1L) &&
               _set(CURLOPT_SSL_VERIFYHOST, 2L) && _set(CURLOPT_CAINFO, m_transfer.certsPath.c_str());
    }

    bool _setAddress() {
        // No proxy can reach a service that runs on this device.
        if (isLoopbackUrl(m_attempt.url) && !_set(CURLOPT_NOPROXY, "*")) return false;
        return _set(CURLOPT_PROTOCOLS_STR, "http,https") && _set(CURLOPT_URL, m_attempt.url.c_str());
    }

    bool _setHeaders(bool withCredentials) {
        const auto add = [this](const std::string& line) {
            curl_slist* list = curl_slist_append(m_pHeaders.get(), line.c_str());
            // Later appends return the same head, so only the first is stored; a second `reset`
            // would free the list in use.
            if (!m_pHeaders) m_pHeaders.reset(list);
            return list != nullptr;
        };
        return std::ranges::all_of(m_transfer.headers, add) &&
               (!withCredentials || std::ranges::all_of(m_transfer.credentials, add)) &&
               add("Expect:") &&  // no waiting for "100 Continue"
               _set(CURLOPT_HTTPHEADER, m_pHeaders.get());
    }

    bool _setBody() {
        if (m_transfer.type == HttpRequestType::Upload) return _setUploadForm();
        if (m_transfer.type != HttpRequestType::Post) return true;
        // libcurl does not copy the body, so the transfer must outlive the exchange. The explicit
        // size lets the body contain zero bytes.
        return _set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(m_transfer.body.size())) &&
               _set(CURLOPT_POSTFIELDS, m_transfer.body.data());
    }

    bool _setUploadForm() {
        // MIMEPOST takes no ownership, so the form is kept here. The archive is read while it is
        // sent and has to stay on disk until then.
        m_pForm.reset(curl_mime_init(handle()));
        curl_mimepart* archive = curl_mime_addpart(m_pForm.get());
        curl_mimepart* submit = curl_mime_addpart(m_pForm.get());
        return curl_mime_name(archive, "files[]") == CURLE_OK &&
               curl_mime_filedata(archive, m_attempt.archivePath.c_str()) == CURLE_OK &&
               curl_mime_name(submit, "submit") == CURLE_OK &&
               curl_mime_data(submit, "Upload", CURL_ZERO_TERMINATED) == CURLE_OK &&
               _set(CURLOPT_MIMEPOST, m_pForm.get());
    }

    bool _setCallbacks() {
        return _set(CURLOPT_WRITEFUNCTION, &_writeData) && _set(CURLOPT_WRITEDATA, this) &&
               _set(CURLOPT_XFERINFOFUNCTION, &_progressFunc) &&
               _set(CURLOPT_XFERINFODATA, m_transfer.progress.get()) && _set(CURLOPT_NOPROGRESS, 0L);
    }

    long _status() const {
        long status = 0;
        curl_easy_getinfo(handle(), CURLINFO_RESPONSE_CODE, &status);
        return status;
    }

    static size_t _writeData(char* bytes, size_t size, size_t count, void* exchange) {
        const auto& self = *static_cast<const Exchange*>(exchange);
        const std::string_view received(bytes, size * count);
        if (!CurlSession::isSuccessStatus(self._status())) {
            // The limit is tested before appending, so the text can pass it by one block. What is
            // dropped still counts as received, or libcurl would end the transfer with an error.
            if (self.m_refusal.size() < kMaxRefusalBytes) self.m_refusal.append(received);
            return received.size();
        }
        // A count short of what arrived makes libcurl stop with a write error, which is how a
        // failing sink ends the transfer.
        return self.m_attempt.sink(received) ? received.size() : 0;
    }

    static int _progressFunc(void* shared, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
        auto& progress = *static_cast<TransferProgress*>(shared);
        progress.total = static_cast<std::uint64_t>(expected);
        progress.done = static_cast<std::uint64_t>(received);
        // Non-zero makes libcurl end with `CURLE_ABORTED_BY_CALLBACK`, the code `_run` also gives
        // when it sees the cancel first.
        return progress.cancelled ? 1 : 0;
    }

    const Transfer& m_transfer;
    const CurlSession::Attempt& m_attempt;
    std::array<char, CURL_ERROR_SIZE> m_errorText{};
    mutable std::string m_refusal;
    std::unique_ptr<curl_slist, decltype(&curl_slist_free_all)> m_pHeaders{nullptr, curl_slist_free_all};
    std::unique_ptr<curl_mime, decltype(&curl_mime_free)> m_pForm{nullptr, curl_mime_free};
    // Declared last so that it is destroyed first: until its cleanup the handle may refer to the
    // error buffer, headers and form above.
    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> m_pHandle{curl_easy_init(), curl_easy_cleanup};
};

/// What is left of the total timeout, which all redirects share. To libcurl 0 means no limit.
long millisecondsLeft(int totalSeconds, Clock::time_point start) {
    if (totalSeconds <= 0) return 0;
    const auto left = std::chrono::seconds(totalSeconds) - (Clock::now() - start);
    // At least 1, since a spent budget must not become 0: of 60 s, 12.5 s used leaves 47500, and
    // 61 s used gives 1.
    return std::max<long>(1, std::chrono::ceil<std::chrono::milliseconds>(left).count());
}

}

CurlSession::CurlSession(const std::atomic<bool>& interrupted)
    : m_bInterrupted(interrupted), m_pMulti(startLibrary(), curl_multi_cleanup) {}

CurlSession::Outcome CurlSession::fetch(const Transfer& transfer, Attempt attempt) {
    const Clock::time_point start = Clock::now();
    // Once another host has had a say in the address, credentials stay out of it even back on the service.
    bool trusted = true;
    // Counting from 0 allows 21 requests; a redirect from the last one gives the error below.
    for (int redirects = 0; redirects <= kMaxRedirects; ++redirects) {
        trusted = trusted && isHttpsUrlOn(transfer.serviceHost, attempt.url);
        Exchange exchange(transfer, attempt);
        const bool prepared = exchange.prepare(trusted, millisecondsLeft(transfer.timeouts.total, start));
        Outcome outcome = exchange.outcome(prepared ? _run(exchange.handle(), transfer) : CURLE_FAILED_INIT);
        if (outcome.redirectUrl.empty()) return outcome;
        attempt.url = std::move(outcome.redirectUrl);
    }
    return {CURLE_TOO_MANY_REDIRECTS, 0, curl_easy_strerror(CURLE_TOO_MANY_REDIRECTS)};
}

CURLcode CurlSession::_run(CURL* handle, const Transfer& transfer) {
    CURLM* multi = m_pMulti.get();
    if (curl_multi_add_handle(multi, handle) != CURLM_OK) return CURLE_FAILED_INIT;
    CURLcode code = CURLE_ABORTED_BY_CALLBACK;
    while (!m_bInterrupted && !transfer.progress->cancelled) {
        int count = 0;
        if (curl_multi_perform(multi, &count) != CURLM_OK) {
            code = CURLE_FAILED_INIT;
            break;
        }
        if (const CURLMsg* finished = curl_multi_info_read(multi, &count)) {
            // Read before the handle is removed, because removal invalidates the message.
            code = finished->data.result;
            break;
        }
        curl_multi_poll(multi, nullptr, 0, kPollMilliseconds, nullptr);
    }
    // The exchange frees its handle after this, while the multi handle stays for later fetches, so
    // the two must be parted on each way out of the loop.
    curl_multi_remove_handle(multi, handle);
    return code;
}

}
