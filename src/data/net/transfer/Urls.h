#pragma once

// Questions about URLs, answered by the same parser that makes the connections.

#include <string_view>

namespace data {

/// Whether `url` is an HTTPS address on `host`, which is "HOST" or "HOST:PORT".
bool isHttpsUrlOn(std::string_view host, std::string_view url);

/// Whether `url` names this very device.
bool isLoopbackUrl(std::string_view url);

}
