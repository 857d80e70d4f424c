#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/crypto/Bytes.h"

namespace engine::crypto {

/// PBKDF2 (RFC 2898) with HMAC-SHA1: `length` bytes derived from the password's bytes (UTF-8)
/// and the salt. `iterations` must be at least 1 and `length` at least 1 (std::invalid_argument).
Bytes Pbkdf2HmacSha1(std::string_view password, std::span<const std::uint8_t> salt, int iterations, std::size_t length);

}  // namespace engine::crypto
