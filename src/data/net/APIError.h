#pragma once

#include <string>

namespace data {

/// The "guid" of the service's error when its disk takes no more: nothing that the request brought was kept.
inline constexpr int kServiceFullGuid = 507;
/// The "guid" of the service's error when an upload stands on a version of the project that another upload has passed.
inline constexpr int kChangedSinceGuid = 409;
/// The "guid" of the service's error when the token is not, or no longer, good.
inline constexpr int kSignInAgainGuid = 401;

/// Why the service turned a request down.
struct APIError {
    int guid = -1;
    std::string title;
    std::string message;
};

}
