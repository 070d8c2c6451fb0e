#pragma once

// Random ids and digests.

#include <cstddef>
#include <string>
#include <string_view>

namespace service {

/// Unguessable lower-case hexadecimal text, two digits for each byte.
std::string randomHex(std::size_t bytes);

/// The BLAKE2b digest as 64 hexadecimal digits. Right for storing random tokens, too fast for passwords.
std::string digestOf(std::string_view bytes);

}
