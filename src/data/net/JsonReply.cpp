/*
 * Parses a response once, in the constructor, and leaves the status and error guid in the
 * request's context; the getters then look names up in the parsed document. The response is held
 * by reference, so it must outlive the reply.
 */
#include "data/net/JsonReply.h"

#include "data/net/HttpHelper.h"
#include "util/JsonUtils.h"

namespace data {

using util::JsonUtils;

JsonReply::JsonReply(const HttpResponsePacket& response)
    : m_response(response), m_status(HttpHelper::parseResponse(&response, m_document)) {
    if (HttpContext* own = context()) {
        own->setRequestStatus(m_status);
        own->setServiceErrorGuid(m_status == kRequestOk ? APIError().guid : error().guid);
    }
}

// After a failed transfer the error is looked for in the separately kept refusal body instead of
// `m_document`; a body that cannot be parsed gives a default `APIError`.
APIError JsonReply::error() const {
    if (m_status != kRequestTransferFailed) return HttpHelper::getAPIError(m_document);
    rapidjson::Document refusal;
    if (!JsonUtils::readFromString(refusal, m_response.refusal)) return {};
    return HttpHelper::getAPIError(refusal);
}

std::string JsonReply::text(std::string_view name, std::string_view fallback) const {
    return JsonUtils::getString(m_document, name, fallback);
}

std::int64_t JsonReply::integer(std::string_view name, std::int64_t fallback) const {
    const rapidjson::Value* value = JsonUtils::find(m_document, name);
    // Only a whole number that fits in 64 signed bits counts: 12 is returned, while 12.5 or "12"
    // gives the fallback.
    return value && value->IsInt64() ? value->GetInt64() : fallback;
}

bool JsonReply::flag(std::string_view name, bool fallback) const {
    return JsonUtils::getBoolean(m_document, name, fallback);
}

const rapidjson::Value& JsonReply::object(std::string_view name) const {
    return *JsonUtils::getObject(m_document, name);
}

rapidjson::Value::ConstArray JsonReply::array(std::string_view name) const {
    return JsonUtils::getArray(m_document, name)->GetArray();
}

}
