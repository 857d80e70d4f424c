#include "engine/crypto/Pbkdf2.h"

#include <limits>
#include <stdexcept>
#include <string>

#include <openssl/err.h>
#include <openssl/evp.h>

#include "engine/crypto/CryptoError.h"

namespace engine::crypto {

Bytes Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations, std::size_t length) {
    if (iterations < 1) throw std::invalid_argument("PBKDF2 needs at least one iteration");
    if (length < 1) throw std::invalid_argument("PBKDF2 needs an output length of at least one byte");
    constexpr auto INT_MAX_SIZE = static_cast<std::size_t>(std::numeric_limits<int>::max());
    if (password.size() > INT_MAX_SIZE || salt.size() > INT_MAX_SIZE || length > INT_MAX_SIZE)
        throw std::length_error("PBKDF2 argument too large");
    Bytes key(length);
    if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                          iterations, EVP_sha1(), static_cast<int>(length), key.data()) != 1) {
        char buffer[256];
        ERR_error_string_n(ERR_get_error(), buffer, sizeof buffer);
        throw CryptoError(std::string("PBKDF2-HMAC-SHA1 failed: ") + buffer);
    }
    return key;
}

}  // namespace engine::crypto
