#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

/// What the facade needs of the preference store, which lies above it. See `CppUtil::setPreferences`.
class Preferences {
public:
    virtual ~Preferences() = default;

    virtual std::optional<std::string> readPreference(std::string_view key) = 0;
    /// Stores the value and saves it at once.
    virtual void savePreference(std::string_view key, std::string_view value) = 0;
};

}
