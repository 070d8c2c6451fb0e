#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The pictures, sounds, fonts and text keys that were asked for and absent, for the driver and the tests.
class MissingAssets {
public:
    /// Safe on any thread. True the first time for a name, so that the caller can log it just once.
    static bool report(std::string_view name);

    /// Sorted.
    static std::vector<std::string> all();
    static void clear();
};

}
