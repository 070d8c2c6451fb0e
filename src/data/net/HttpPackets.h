#pragma once

// A request as the HTTP client keeps it, and its response as the caller gets it.

#include <string>
#include <utility>
#include <vector>

#include "data/net/HttpContext.h"
#include "data/net/HttpTypes.h"
#include "engine/core/Callback.h"

namespace data {

struct HttpResponsePacket;

/// Runs on the main thread. Bind it with `owningCall` to keep the target alive until then.
/// A function that takes a `const JsonReply&` fits too.
using HttpCompletion = engine::Callback<const HttpResponsePacket&>;

using HttpHeaderPairs = std::vector<std::pair<std::string, std::string>>;

/// What a request may have besides its address and its completion.
struct HttpOptions {
    engine::Ref<HttpContext> context;
    /// Runs in place of the completion, at once, when the request is cancelled or refused: every request ends in
    /// exactly one of the two. Give back counts and empty queues here.
    engine::Callback<> onCancelled;
    /// Bytes received and bytes expected, on the main thread, in each frame in which they have changed.
    engine::Callback<double, double> onProgress;
    std::vector<std::string> headers;  ///< whole lines: "Name: value"
    int priority = 0;                  ///< smaller goes first
    bool withToken = true;             ///< downloads and uploads always have it
    bool keepQueryInFileName = false;
    /// Downloads and unpacks in a folder of the request's own, which goes once the completion has returned, and not
    /// straight in the temporary folder, where a later request could overwrite the files before they are read.
    bool privateFolder = false;
};

/// One queued request. Main thread only.
struct HttpRequestPacket {
    HttpContext* getRequestContext() const { return options.context; }
    void setRequestContext(HttpContext* context) { options.context = context; }
    HttpHeaderPairs getHeadersAsPairs() const;

    HttpRequestType type = HttpRequestType::Get;
    std::string url;  ///< of a download, once it has ended: the last one fetched
    std::string body;
    std::vector<std::string> files;  ///< the URLs of a download, or the relative paths of an upload
    HttpOptions options;             ///< with the standard headers added
    HttpTimeouts timeouts;
    HttpCompletion completion;
};

/// The outcome of a request. It lives until the completion returns.
struct HttpResponsePacket {
    /// The request's context; null when it has none of that class.
    template <class Context = HttpContext>
    Context* context() const {
        return dynamic_cast<Context*>(request.getRequestContext());
    }
    /// False for a download with progress, however it ended.
    bool successfulDownload() const { return success && request.type == HttpRequestType::Download; }
    /// The path of the last file downloaded; empty when there is none.
    std::string file() const { return files.empty() ? std::string() : files.back(); }

    HttpRequestPacket request;
    std::string body;     ///< on failure libcurl's error text, which is empty for a status outside 200 to 299
    int status = 0;       ///< of the last reply that arrived whole; 0 when none did
    bool success = true;  ///< the transfer went through, with a status of 200 to 299
    /// What the service answered with a status outside 200 to 299, as its "error" object; empty for a download.
    std::string refusal;
    std::vector<std::string> files;  ///< where a download's URLs were stored
    std::string unpackedDir;         ///< ends in "/"; empty when nothing was unpacked
};

}
