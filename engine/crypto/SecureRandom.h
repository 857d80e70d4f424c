#pragma once

#include <cstddef>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

/// `count` bytes from the operating system's cryptographic random source (through OpenSSL's
/// generator); throws CryptoError if the generator cannot be seeded.
Bytes SecureRandomBytes(std::size_t count);

}  // namespace engine::crypto
