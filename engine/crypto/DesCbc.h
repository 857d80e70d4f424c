#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Result.h"
#include "engine/crypto/Bytes.h"

namespace engine::crypto {

/// Single DES in CBC mode with PKCS#7 padding (a legacy cipher, kept for stores written by
/// older builds of the toolkit; do not choose it for anything new).
///
/// - The key is used exactly as given: its parity bits are not adjusted or checked.
/// - OpenSSL 3 keeps DES in its "legacy" provider; the first call loads it into a library
///   context of our own and throws CryptoError naming the provider if it cannot.
class DesCbc {
public:
    static constexpr std::size_t KEY_SIZE = 8;
    static constexpr std::size_t BLOCK_SIZE = 8;

    using Key = std::span<const std::uint8_t, KEY_SIZE>;
    using Iv = std::span<const std::uint8_t, BLOCK_SIZE>;

    /// The ciphertext, always a non-zero multiple of 8 bytes (the last block carries the padding).
    static Bytes Encrypt(Key key, Iv iv, std::span<const std::uint8_t> plain);
    /// The plain bytes, or the reason when the length is not a multiple of 8 or the padding is
    /// wrong (which is what a wrong key usually gives).
    static Result<Bytes> Decrypt(Key key, Iv iv, std::span<const std::uint8_t> cipher);
};

}  // namespace engine::crypto
