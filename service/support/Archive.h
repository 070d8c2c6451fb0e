#pragma once

// Zip archives in memory.

#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace service {

/// The files of an archive: their bytes by relative path.
using Archive = std::map<std::string, std::string, std::less<>>;

inline constexpr std::size_t kMaxUnpackedBytes = 256 << 20;

/// Reads a caller's archive. Damage, a name that could leave its folder, or too much data is a bad request.
Archive unzip(std::string_view bytes, std::size_t maxUnpackedBytes = kMaxUnpackedBytes);

/// The same files always give the same bytes, so a download of the result can be resumed.
std::string zip(const Archive& files);

}
