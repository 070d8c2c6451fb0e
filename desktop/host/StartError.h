#pragma once

#include <stdexcept>

namespace desktop {

/// A reason why the app cannot start here, in words for the user.
class StartError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

}
