#pragma once

#include <rapidjson/document.h>

#include "data/net/APIError.h"
#include "data/net/HttpPackets.h"

namespace data {

/// A response read as the service's JSON. It converts by itself, so a completion can simply take a
/// `const JsonReply&`. The outcome is also stored in the request's context.
class JsonReply {
public:
    JsonReply(const HttpResponsePacket& response);

    /// Whether the reply is an object whose "result" is true.
    explicit operator bool() const { return m_status == kRequestOk; }
    RequestStatus status() const { return m_status; }
    /// Whether JSON arrived at all, for the replies that have no "result".
    bool isJson() const {
        return m_status == kRequestOk || m_status == kRequestRefused || m_status == kRequestNoResult;
    }
    /// Why the service turned the request down, whether it answered with a status of 200 or another.
    APIError error() const;

    /// Null when no JSON arrived.
    const rapidjson::Value& json() const { return m_document; }

    // Members of the top object. One that is missing or of another type gives the fallback, or an empty container.
    std::string text(std::string_view name, std::string_view fallback = {}) const;
    std::int64_t integer(std::string_view name, std::int64_t fallback = 0) const;
    bool flag(std::string_view name, bool fallback = false) const;
    const rapidjson::Value& object(std::string_view name) const;
    rapidjson::Value::ConstArray array(std::string_view name) const;

    const HttpResponsePacket& response() const { return m_response; }
    template <class Context = HttpContext>
    Context* context() const {
        return m_response.context<Context>();
    }

private:
    const HttpResponsePacket& m_response;
    rapidjson::Document m_document;
    RequestStatus m_status;
};

}
