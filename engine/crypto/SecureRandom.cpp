#include "engine/crypto/SecureRandom.h"

#include <limits>
#include <stdexcept>
#include <string>

#include <openssl/err.h>
#include <openssl/rand.h>

#include "engine/crypto/CryptoError.h"

namespace engine::crypto {

Bytes SecureRandomBytes(std::size_t count) {
    if (count > static_cast<std::size_t>(std::numeric_limits<int>::max())) throw std::length_error("too many random bytes");
    Bytes bytes(count);
    if (count > 0 && RAND_bytes(bytes.data(), static_cast<int>(count)) != 1) {
        char buffer[256];
        ERR_error_string_n(ERR_get_error(), buffer, sizeof buffer);
        throw CryptoError(std::string("the secure random source failed: ") + buffer);
    }
    return bytes;
}

}  // namespace engine::crypto
