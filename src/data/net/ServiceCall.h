#pragma once

#include <optional>

#include "data/net/HttpPackets.h"
#include "data/net/Query.h"

namespace data {

class SendProjectHttpContext;

/// One request to the service, with the client query, the user's token and the usual timeouts unless told otherwise:
///
///     ServiceCall::post("/app/likeproject").id("p", id).send(owningCall(this, &Likes::_liked));
///
///     void Likes::_liked(const JsonReply& reply) { if (reply) m_iCount = reply.integer("likes"); }
class ServiceCall {
public:
    static ServiceCall get(std::string_view path, Query query = Query::client());
    /// The query is the body, unless `body` gives another.
    static ServiceCall post(std::string_view path, Query query = Query::client());
    /// Downloads into a folder of its own: move or unpack `response.file()` before the completion returns.
    /// With an `HttpContextWithProgressAndCancel` it can be watched and stopped.
    static ServiceCall download(std::string_view path, Query query = Query::client());
    /// The same for a whole URL, which may lie on any host.
    static ServiceCall downloadUrl(std::string url);
    /// Sends files of the context's project folder as one archive.
    static ServiceCall upload(std::string_view path, SendProjectHttpContext* project, std::vector<std::string> files,
                              Query query = Query::client());

    /// As `Query::add` and `Query::addId`.
    ServiceCall& param(std::string_view name, const auto& value) {
        m_query.add(name, value);
        return *this;
    }
    ServiceCall& id(std::string_view name, std::string_view value);
    /// The body of a POST, whose query then goes in the URL.
    ServiceCall& body(std::string text);
    ServiceCall& header(std::string line);
    ServiceCall& context(HttpContext* context);
    ServiceCall& timeouts(HttpTimeouts timeouts);
    ServiceCall& priority(int priority);
    /// See `HttpOptions::onCancelled`.
    ServiceCall& onCancelled(engine::Callback<> callback);

    std::string url() const;
    HttpQueueResult send(HttpCompletion completion = {}) const;

private:
    ServiceCall(HttpRequestType type, std::string address, Query query);

    HttpRequestType m_type;
    std::string m_sAddress;
    Query m_query;
    std::optional<std::string> m_sBody;
    std::vector<std::string> m_vFiles;
    HttpOptions m_options;
    HttpTimeouts m_timeouts = kUsualTimeouts;
};

}
