#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/Callback.h"

namespace data {

struct HttpResponsePacket;

/// A single call to the service. The request keeps it alive, so the caller may let go of it at once.
class AsyncRPC : public engine::Object {
public:
    /// Gets the reply's body, or nothing when the call failed.
    using Completion = engine::Callback<const std::optional<std::string>&>;

    static AsyncRPC* create() { return engine::create<AsyncRPC>(); }

    /// An empty completion detaches the caller.
    void setTarget(Completion completion) { m_completion = std::move(completion); }
    void registerEmail(std::string_view email);

private:
    void _registerEmailReceived(const HttpResponsePacket& response);

    Completion m_completion;
};

}
