/*
 * Queues HTTP requests, lets a `TransferWorker` carry them out and hands each outcome back to its
 * caller. The add methods build a packet for `_queue`, which files it in `m_outstanding` and
 * pushes a `Transfer` with the same id to the worker. `_scheduleDelivery` then keeps posting
 * `httpRequestCallback` to the main thread until the client is idle, and each pass reports
 * progress and delivers at most one result. Whoever takes an entry out of `m_outstanding` settles
 * how it ends: `_deliver` runs the completion, `_releaseRequestQueue` runs `onCancelled`.
 */
#include "data/net/HttpRequest.h"

#include <Poco/Exception.h>
#include <Poco/URI.h>
#include <strings.h>

#include "data/net/ClientVersionInfo.h"
#include "data/net/HttpContexts.h"
#include "data/net/Query.h"
#include "data/net/ServerUtils.h"
#include "data/net/transfer/TransferWorker.h"
#include "engine/core/Immortal.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/NotificationCenter.h"
#include "platform/CppUtil.h"
#include "util/files/Directories.h"
#include "util/text/Encodings.h"
#include "util/text/Text.h"

namespace data {
namespace {

constexpr std::string_view kTokenHeader = "X-Vexlor-Authorization";
constexpr int kStatusUnauthorized = 401;
constexpr std::string_view kBasicHeader = "Authorization";
constexpr std::string_view kMask = "***";
// `logRequest` indexes this with the number of the request type, so the names must keep the enum's
// order and a new type needs its own entry.
constexpr std::array<std::string_view, 5> kLogNames{"GET", "POST", "DWNLD", "UPLD", "DWNLDV1"};

// HTTP header names ignore case, so this does too. The sizes are compared first, as `strncasecmp`
// alone would accept a longer name that merely starts the same.
bool isCredentialName(std::string_view name) {
    return std::ranges::any_of(std::array{kTokenHeader, kBasicHeader}, [&](std::string_view known) {
        return name.size() == known.size() && strncasecmp(name.data(), known.data(), name.size()) == 0;
    });
}

/// Whether the request went out with the user token that is stored now, and not one from before a new sign-in.
bool carriesStoredToken(const HttpRequestPacket& packet) {
    const std::string parameters = ClientVersionInfo::getAuthParameters();
    if (parameters.empty()) return false;
    // Looks for the exact line that `addStandardHeaders` wrote. The two formats must stay the
    // same, or a refused token is no longer recognized in `_deliver`.
    return std::ranges::find(packet.options.headers, fmt::format("{}: {}", kTokenHeader, parameters)) !=
           packet.options.headers.end();
}

bool isDownload(HttpRequestType type) {
    return type == HttpRequestType::Download || type == HttpRequestType::DownloadWithProgress;
}

bool usesCurl(const HttpRequestPacket& packet) {
    return !packet.getRequestContext() || packet.getRequestContext()->shouldUseCurl();
}

std::string privateFoldersDir() {
    return CppUtil::getTempDir() + "requests/";
}

// A watched download shares the progress object of its context, so that `cancel` and `getProgress`
// there act on the running transfer. Other requests get an object of their own, which spares
// `_reportProgress` a null check.
std::shared_ptr<TransferProgress> progressOf(const HttpRequestPacket& packet) {
    if (packet.type == HttpRequestType::DownloadWithProgress) {
        const auto* watched = dynamic_cast<HttpContextWithProgressAndCancel*>(packet.getRequestContext());
        if (engine::expect(watched)) return watched->sharedProgress();
    }
    return std::make_shared<TransferProgress>();
}

Transfer::Download downloadOf(const HttpRequestPacket& packet, std::uint64_t id) {
    const bool owns = packet.options.privateFolder;
    const HttpContext* context = packet.getRequestContext();
    // The request's id keeps private folders apart: id 7 gets "requests/7/" below the temporary
    // folder.
    return {.folder = owns ? fmt::format("{}{}/", privateFoldersDir(), id) : CppUtil::getTempDir(),
            .ownsFolder = owns,
            .keepQueryInFileName = packet.options.keepQueryInFileName,
            .retries = context ? context->getNumRetries() : 0,
            .unzip = context && context->shouldUnzipInBackgroundThread(),
            .deleteZip = context && context->shouldDeleteZipFileInBackgroundThread()};
}

Transfer::Upload uploadOf(const HttpRequestPacket& packet) {
    const auto* project = dynamic_cast<SendProjectHttpContext*>(packet.getRequestContext());
    if (!engine::expect(project)) return {};
    return {project->getProjectId(), project->getProjectDir()};
}

// Copies what the worker needs by value, because contexts, packets and their callbacks belong to
// the main thread. The progress object is the shared exception.
Transfer transferOf(const HttpRequestPacket& packet, std::uint64_t id) {
    Transfer transfer{.id = id,
                      .priority = packet.options.priority,
                      .type = packet.type,
                      .url = packet.url,
                      .body = packet.body,
                      .files = packet.files,
                      .serviceHost = ServerUtils::getHost(),
                      .certsPath = CppUtil::getCertsPath(),
                      .timeouts = packet.timeouts,
                      .useCurl = usesCurl(packet),
                      .connected = CppUtil::isConnected(),
                      .progress = progressOf(packet)};
    for (const std::string& line : packet.options.headers) {
        // Credentials travel in a list of their own, so the worker can tell them from ordinary
        // headers. A line without a colon is compared whole, since `substr` cuts an oversized
        // count down to the text's length.
        const bool secret = isCredentialName(std::string_view(line).substr(0, line.find(':')));
        (secret ? transfer.credentials : transfer.headers).push_back(line);
    }
    if (isDownload(packet.type)) transfer.download = downloadOf(packet, id);
    if (packet.type == HttpRequestType::Upload) transfer.upload = uploadOf(packet);
    return transfer;
}

/// A URL or form body without the tokens that some requests carry as parameters.
std::string maskedParams(std::string_view text) {
    std::vector<std::string> pieces = runtime::Utils::split(text, "&");
    for (std::string& piece : pieces) {
        const size_t equals = piece.find('=');
        if (equals == std::string::npos) continue;
        // In a URL the first piece still has the path in front: "/app?t=abc&id=5" splits into
        // "/app?t=abc" and "id=5", and the name "/app?t" is caught by its ending. The result is
        // "/app?t=***&id=5".
        const std::string_view name = std::string_view(piece).substr(0, equals);
        if (name == "t" || name.ends_with("?t") || name.ends_with("token"))
            piece.replace(equals + 1, piece.size(), kMask);
    }
    return fmt::format("{}", fmt::join(pieces, "&"));
}

std::string uriDecoded(const std::string& text) try {
    std::string decoded;
    Poco::URI::decode(text, decoded);
    return decoded;
} catch (const Poco::Exception&) {
    // A malformed percent escape makes Poco throw; the text is then logged as it stands, so that
    // logging cannot make a request fail.
    return text;
}

std::string loggedUrl(const HttpRequestPacket& packet) {
    // A download has its addresses in `files`, of which the first stands for all in the log.
    return maskedParams(isDownload(packet.type) && !packet.files.empty() ? packet.files.front() : packet.url);
}

}

HttpRequest* HttpRequest::sharedHttpRequest() {
    return &engine::immortal<HttpRequest>();
}

HttpRequest* HttpRequest::sharedHttpRequestV1(int connectSeconds, int totalSeconds) {
    // There is one shared client, so these timeouts also apply to requests queued later by others,
    // until they are set again or the client is purged. Requests already queued keep the copy that
    // `_queue` made.
    sharedHttpRequest()->setTimeouts({connectSeconds, totalSeconds});
    return sharedHttpRequest();
}

void HttpRequest::purgeSharedHttpRequest() {
    HttpRequest* client = sharedHttpRequest();
    // Moved into a local, so the map is empty while the worker shuts down and the packets are
    // destroyed only when the function returns. Neither of their callbacks is run.
    const auto dropped = std::exchange(client->m_outstanding, {});
    client->m_pWorker.reset();
    client->m_timeouts = {};
}

// Defined here, where `TransferWorker` is a complete type, as the `unique_ptr` needs that to
// delete it.
HttpRequest::HttpRequest() = default;
HttpRequest::~HttpRequest() = default;

HttpQueueResult HttpRequest::addGetTask(std::string url, HttpCompletion completion, HttpOptions options) {
    return _queue({.type = HttpRequestType::Get,
                   .url = std::move(url),
                   .options = std::move(options),
                   .completion = std::move(completion)});
}

HttpQueueResult HttpRequest::addPostTask(std::string url, std::string body, HttpCompletion completion,
                                         HttpOptions options) {
    if (isQuittingHack()) {
        // Runs before the call returns, so the caller's `onCancelled` must be ready for that.
        engine::notify(options.onCancelled);
        return HttpQueueResult::Stopping;
    }
    return _queue({.type = HttpRequestType::Post,
                   .url = std::move(url),
                   .body = std::move(body),
                   .options = std::move(options),
                   .completion = std::move(completion)});
}

HttpQueueResult HttpRequest::addPostTask(std::string url, const HttpHeaderPairs& form, HttpCompletion completion,
                                         HttpOptions options) {
    Query body;
    for (const auto& [name, value] : form) body.add(runtime::Utils::urlencode(name), value);
    return addPostTask(std::move(url), body.str(), std::move(completion), std::move(options));
}

HttpQueueResult HttpRequest::addDownloadTask(std::vector<std::string> urls, HttpCompletion completion,
                                             HttpOptions options, HttpRequestType type) {
    options.withToken = true;
    // A type that is not a download is replaced by the plain download.
    return _queue({.type = engine::expect(isDownload(type)) ? type : HttpRequestType::Download,
                   .files = std::move(urls),
                   .options = std::move(options),
                   .completion = std::move(completion)});
}

HttpQueueResult HttpRequest::addUploadTask(std::string url, std::vector<std::string> files, HttpCompletion completion,
                                           HttpOptions options) {
    options.withToken = true;
    return _queue({.type = HttpRequestType::Upload,
                   .url = std::move(url),
                   .files = std::move(files),
                   .options = std::move(options),
                   .completion = std::move(completion)});
}

void HttpRequest::cancelPendingRequests(bool stopWorker) {
    // The worker is cancelled before the owners hear of it; otherwise a request queued from an
    // `onCancelled` would be cancelled along with the old ones. The notification comes last, when
    // all of them have been told.
    if (m_pWorker) m_pWorker->cancel(stopWorker);
    _releaseRequestQueue();
    engine::NotificationCenter::sharedInstance()->postNotification(kEventHttpRequestsCancelled);
}

bool HttpRequest::hasPendingRequests() const {
    return m_pWorker && m_pWorker->hasWaitingTransfers();
}

bool HttpRequest::isQuittingHack() const {
    return m_pWorker && m_pWorker->isQuitting();
}

void HttpRequest::httpRequestCallback() {
    // Comes before the delivery, which removes the request's entry, so that its last byte count
    // can still be reported. The worker is tested afterwards because a progress callback may have
    // purged it.
    _reportProgress();
    if (auto result = m_pWorker ? m_pWorker->takeResult() : std::nullopt) _deliver(std::move(*result));
}

void HttpRequest::addStandardHeaders(std::vector<std::string>& headers, bool basicAuthentication, bool token) {
    if (const std::string parameters = ClientVersionInfo::getAuthParameters(); token && !parameters.empty()) {
        headers.push_back(fmt::format("{}: {}", kTokenHeader, parameters));
    }
    if (basicAuthentication && ServerUtils::requiresHttpAuth()) {
        headers.push_back(fmt::format("{}: Basic {}", kBasicHeader, ServerUtils::getHttpAuthAsHeaderValue()));
    }
}

// Adds the token alone, without the Basic credentials that the other overload can add.
void HttpRequest::addStandardHeaders(HttpHeaderPairs& headers) {
    if (std::string parameters = ClientVersionInfo::getAuthParameters(); !parameters.empty()) {
        headers.emplace_back(kTokenHeader, std::move(parameters));
    }
}

void HttpRequest::logRequest(const HttpRequestPacket& packet) {
    for (const auto& [name, value] : packet.getHeadersAsPairs()) {
        engine::log("{}: {}", name, isCredentialName(name) ? kMask : value);
    }
    // The body is masked before it is decoded. Decoding "t=a%26b" first would yield "t=a&b", and
    // the part after the new "&" would escape the mask.
    engine::log("{}({}) {} {}", kLogNames[static_cast<size_t>(packet.type)], usesCurl(packet) ? "curl" : "ios",
                loggedUrl(packet), uriDecoded(maskedParams(packet.body)));
}

void HttpRequest::logResponse(const HttpResponsePacket& response) {
    engine::log("{} {} bytes={}", response.status, response.success, response.body.size());
}

void HttpRequest::logCurlError(int code, const HttpRequestPacket& packet) {
    // `CURLE_HTTP_RETURNED_ERROR` only says that the server answered with an error status, which
    // `logResponse` prints.
    if (code == CURLE_OK || code == CURLE_HTTP_RETURNED_ERROR) return;
    engine::log("CURLERROR {}: {} {}", code, curl_easy_strerror(static_cast<CURLcode>(code)), loggedUrl(packet));
}

HttpQueueResult HttpRequest::_queue(HttpRequestPacket packet) {
    if (!_startWorker()) {
        engine::notify(packet.options.onCancelled);
        return HttpQueueResult::NoWorker;
    }
    packet.timeouts = m_timeouts;
    // Must come before `transferOf`, which sorts these lines into headers and credentials. The
    // packet keeps them too, for the check in `_deliver`.
    addStandardHeaders(packet.options.headers, true, packet.options.withToken);

    // Ids only grow, and `_reportProgress` relies on their order.
    Transfer transfer = transferOf(packet, ++m_iLastId);
    // Filed before the push, so that the entry exists by the time a result can arrive. The
    // progress pointer is copied here, not moved, as the worker needs the same object.
    m_outstanding.emplace(transfer.id, Outstanding{std::move(packet), transfer.progress});
    m_pWorker->push(std::move(transfer));
    _scheduleDelivery();
    return HttpQueueResult::Queued;
}

bool HttpRequest::_startWorker() {
    if (m_pWorker) return true;
    // Done only while there is no worker, as it would take the folders of running transfers along.
    runtime::Utils::removeDir(privateFoldersDir());  // what a killed run left behind
    try {
        // If this throws, `m_pWorker` stays null, the request is turned down, and the next one
        // tries again.
        m_pWorker = std::make_unique<TransferWorker>();
    } catch (const std::system_error&) {
        engine::log("Init HttpRequest Semaphore failed");
    }
    return m_pWorker != nullptr;
}

void HttpRequest::_releaseRequestQueue() {
    // Taken out first, since an owner may queue its next request at once.
    for (const auto& [id, request] : std::exchange(m_outstanding, {}))
        engine::notify(request.packet.options.onCancelled);
}

void HttpRequest::_scheduleDelivery() {
    // `exchange` sets the flag and returns its old value, so at most one pass is posted at a time.
    // Idleness is tested first, since the flag would otherwise stay set with no pass to clear it.
    if (isIdle() || std::exchange(m_bDeliveryScheduled, true)) return;
    engine::MainThread::post([this] {
        // Cleared before the callbacks run, so that a request queued by one of them can post the
        // next pass. The call at the end then finds the flag set and does nothing.
        m_bDeliveryScheduled = false;
        httpRequestCallback();
        _scheduleDelivery();
    });
}

void HttpRequest::_reportProgress() {
    // A callback may cancel or queue, so each request is looked up afresh.
    std::uint64_t id = 0;
    // Steps by id and not by iterator, which an erased entry would leave dangling. If the callback
    // for 3 empties the map and 9 is queued, the loop goes on with 9.
    for (auto next = m_outstanding.begin(); next != m_outstanding.end(); next = m_outstanding.upper_bound(id)) {
        id = next->first;
        Outstanding& request = next->second;
        const std::uint64_t done = request.progress->done;
        // Stores the new count while comparing it with the old one, so an unchanged count is not
        // reported again.
        if (std::exchange(request.bytesReported, done) == done) continue;
        engine::notify(request.packet.options.onProgress, static_cast<double>(done),
                       static_cast<double>(request.progress->total));
    }
}

void HttpRequest::_deliver(TransferResult result) {
    // Takes the entry out before the completion runs; if that cancels all pending requests, this
    // one does not get its `onCancelled` as well.
    auto request = m_outstanding.extract(result.id);
    if (!engine::expect(!request.empty())) return;
    HttpResponsePacket response{.request = std::move(request.mapped().packet),
                                .body = std::move(result.body),
                                .status = result.status,
                                .success = result.success,
                                .refusal = std::move(result.refusal),
                                .files = std::move(result.files),
                                .unpackedDir = std::move(result.unpackedDir)};
    response.request.url = std::move(result.url);
    // Stored before the completion runs, so that a handler can read it from its context.
    if (HttpContext* context = response.context()) context->setCurlStatus(result.curlCode);
    // A late 401 for a token from before a new sign-in is left out here, as it says nothing about
    // the token stored now. The completion still runs, after the notification.
    if (response.status == kStatusUnauthorized && carriesStoredToken(response.request)) {
        engine::NotificationCenter::sharedInstance()->postNotification(kEventTokenRefused);
    }
    if (response.request.completion) response.request.completion(response);
}

}
