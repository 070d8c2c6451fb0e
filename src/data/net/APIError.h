#pragma once

#include <string>

namespace data {

/// Why the service turned a request down.
struct APIError {
    int guid = -1;
    std::string title;
    std::string message;
};

}
