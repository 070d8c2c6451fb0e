/*
 * Posts an email address to the service and hands the outcome to the completion.
 */
#include "data/net/AsyncRPC.h"

#include "data/net/ServiceCall.h"

namespace data {

void AsyncRPC::registerEmail(std::string_view email) {
    ServiceCall::post("/app/registeremail")
        .param("email", email)
        .context(HttpContext::create())
        .send(engine::owningCall(this, &AsyncRPC::_registerEmailReceived));
}

// Failure arrives as no value, which keeps it apart from a successful reply with an empty body.
void AsyncRPC::_registerEmailReceived(const HttpResponsePacket& response) {
    engine::notify(m_completion, response.success ? std::optional(response.body) : std::nullopt);
}

}
