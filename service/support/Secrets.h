#pragma once

// Random ids, digests and password hashes.

#include <cstddef>
#include <string>
#include <string_view>

namespace service {

/// Unguessable lower-case hexadecimal text, two digits for each byte.
std::string randomHex(std::size_t bytes);

/// The BLAKE2b digest as 64 hexadecimal digits. Right for storing random tokens, too fast for passwords.
std::string digestOf(std::string_view bytes);

/// An Argon2id hash that carries its own salt and cost.
std::string hashPassword(const std::string& password);
bool passwordMatches(const std::string& password, const std::string& hash);

}
