/*
 * Collects the parts of one request and hands them to the shared `HttpRequest`. The factories fix
 * the type and address, the setters change the rest and return the call for chaining, and nothing
 * is queued until `send`. Whether the query goes in the URL or the body is settled by `url` and
 * `send` together.
 */
#include "data/net/ServiceCall.h"

#include "data/net/HttpContexts.h"
#include "data/net/HttpRequest.h"
#include "data/net/ServerUtils.h"

namespace data {

ServiceCall ServiceCall::get(std::string_view path, Query query) {
    return {HttpRequestType::Get, ServerUtils::getVexlorPath(path), std::move(query)};
}

ServiceCall ServiceCall::post(std::string_view path, Query query) {
    return {HttpRequestType::Post, ServerUtils::getVexlorPath(path), std::move(query)};
}

ServiceCall ServiceCall::download(std::string_view path, Query query) {
    return {HttpRequestType::Download, ServerUtils::getVexlorPath(path), std::move(query)};
}

ServiceCall ServiceCall::downloadUrl(std::string url) {
    // The empty query leaves the URL as it was given, so the client query is not added for another
    // host.
    return {HttpRequestType::Download, std::move(url), {}};
}

ServiceCall ServiceCall::upload(std::string_view path, SendProjectHttpContext* project, std::vector<std::string> files,
                                Query query) {
    ServiceCall call(HttpRequestType::Upload, ServerUtils::getVexlorPath(path), std::move(query));
    call.m_vFiles = std::move(files);
    return call.context(project);
}

ServiceCall::ServiceCall(HttpRequestType type, std::string address, Query query)
    : m_type(type), m_sAddress(std::move(address)), m_query(std::move(query)), m_options{.privateFolder = true} {}

ServiceCall& ServiceCall::id(std::string_view name, std::string_view value) {
    m_query.addId(name, value);
    return *this;
}

ServiceCall& ServiceCall::body(std::string text) {
    m_sBody = std::move(text);
    return *this;
}

ServiceCall& ServiceCall::header(std::string line) {
    m_options.headers.push_back(std::move(line));
    return *this;
}

ServiceCall& ServiceCall::context(HttpContext* context) {
    m_options.context = context;
    return *this;
}

ServiceCall& ServiceCall::timeouts(HttpTimeouts timeouts) {
    m_timeouts = timeouts;
    return *this;
}

ServiceCall& ServiceCall::priority(int priority) {
    m_options.priority = priority;
    return *this;
}

ServiceCall& ServiceCall::onCancelled(engine::Callback<> callback) {
    m_options.onCancelled = std::move(callback);
    return *this;
}

// A POST without a body of its own leaves the query out here, since `send` passes it as the body.
// An empty text given to `body` still counts as a body. Otherwise "/a" with "p=1" gives "/a?p=1",
// and "/a?x=2" gives "/a?x=2&p=1".
std::string ServiceCall::url() const {
    const bool queryIsBody = m_type == HttpRequestType::Post && !m_sBody;
    if (queryIsBody || m_query.str().empty()) return m_sAddress;
    return m_sAddress + (m_sAddress.find('?') == std::string::npos ? '?' : '&') + m_query.str();
}

HttpQueueResult ServiceCall::send(HttpCompletion completion) const {
    // The timeouts belong to the client and hold for requests queued after they are set, so each
    // send sets its own just before queueing.
    HttpRequest* client = HttpRequest::sharedHttpRequestV1(m_timeouts.connect, m_timeouts.total);
    switch (m_type) {
        case HttpRequestType::Get: return client->addGetTask(url(), std::move(completion), m_options);
        case HttpRequestType::Post:
            return client->addPostTask(url(), m_sBody.value_or(m_query.str()), std::move(completion), m_options);
        case HttpRequestType::Upload: return client->addUploadTask(url(), m_vFiles, std::move(completion), m_options);
        default:
            // The context's real class picks the type; without a context the cast gives null and
            // the plain download is kept.
            const bool watched = dynamic_cast<HttpContextWithProgressAndCancel*>(m_options.context.get());
            return client->addDownloadTask({url()}, std::move(completion), m_options,
                                           watched ? HttpRequestType::DownloadWithProgress : m_type);
    }
}

}
