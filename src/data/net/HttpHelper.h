#pragma once

#include <rapidjson/fwd.h>

#include "data/net/APIError.h"
#include "data/net/HttpContext.h"

namespace data {

struct HttpResponsePacket;

/// The checks that every reply of the service goes through. `JsonReply` does them for a completion.
class HttpHelper {
public:
    /// Parses the body into `document` and tells how the call ended.
    static RequestStatus parseResponse(const HttpResponsePacket* response, rapidjson::Document& document);
    /// The same, storing the status in the context if there is one. True when "result" is true.
    static bool checkHttpJsonResponse(const HttpResponsePacket* response, HttpContext* context,
                                      rapidjson::Document& document);
    static APIError getAPIError(const rapidjson::Value& document);
};

}
