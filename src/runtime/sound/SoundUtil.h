#pragma once

#include <string_view>

namespace glyphor::manager {
class GPHSound;
}

namespace glyphor::gphutil {

/// Reads sound records.
class SoundUtil {
public:
    /// Null when `json` is not JSON.
    static manager::GPHSound* deserializeSound(std::string_view json);
};

}
