/*
 * Checks a reply in stages, first the transfer, then the JSON, then "result", and stops at the
 * first stage that fails. `checkHttpJsonResponse` also records the outcome in the context.
 */
#include "data/net/HttpHelper.h"

#include "data/net/HttpPackets.h"
#include "util/JsonUtils.h"

namespace data {

using util::JsonUtils;

RequestStatus HttpHelper::parseResponse(const HttpResponsePacket* response, rapidjson::Document& document) {
    if (!response) return kRequestNoResponse;
    if (!response->success) return kRequestTransferFailed;
    // The document is left untouched by the two returns above, so it has nothing to read for those
    // statuses.
    if (!JsonUtils::readFromString(document, response->body)) return kRequestNotJson;
    const rapidjson::Value* result = JsonUtils::find(document, "result");
    if (!result) return kRequestNoResult;
    // Only the JSON literal true counts; 1 or "true" ends as `kRequestRefused`.
    return result->IsTrue() ? kRequestOk : kRequestRefused;
}

bool HttpHelper::checkHttpJsonResponse(const HttpResponsePacket* response, HttpContext* context,
                                       rapidjson::Document& document) {
    const RequestStatus status = parseResponse(response, document);
    if (context) context->setRequestStatus(status);
    return status == kRequestOk;
}

APIError HttpHelper::getAPIError(const rapidjson::Value& document) {
    const rapidjson::Value& error = *JsonUtils::getObject(document, "error");
    // The guid of a default `APIError` is handed over as the fallback.
    return {JsonUtils::getInteger(error, "guid", APIError().guid), JsonUtils::getString(error, "title"),
            JsonUtils::getString(error, "message")};
}

}
