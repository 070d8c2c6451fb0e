#pragma once

#include <string>

#include "engine/java/JavaValue.h"

namespace desktop {

/// The cipher of enciphered documents: a marker, a nonce, and a secret box under the hash of the short key.
/// The marker keeps the result from ever beginning as a plain document does.
class Cipher {
public:
    using Bytes = engine::java::Bytes;

    static Bytes encrypt(const std::string& text, const Bytes& key);
    /// Empty when `bytes` were not enciphered with this key, or have changed since.
    static std::string decrypt(const Bytes& bytes, const Bytes& key);
};

}
