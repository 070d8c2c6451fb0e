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

/// An Argon2id hash that carries its own salt and cost. Hashes wait their turns in one queue for each `queue` (the
/// address that asks), served in turn, so that many at once from one address hold up each other address by one hash.
std::string hashPassword(const std::string& password, std::string_view queue = {});
bool passwordMatches(const std::string& password, const std::string& hash, std::string_view queue = {});

}
