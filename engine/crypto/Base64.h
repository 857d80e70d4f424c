#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/core/Result.h"
#include "engine/crypto/Bytes.h"

namespace engine::crypto {

/// Standard Base64 (RFC 4648 alphabet "+/", '=' padding, no line breaks).
std::string Base64Encode(std::span<const std::uint8_t> bytes);

/// Strict decoding: ASCII white space is ignored, everything else must be the alphabet, the
/// length a multiple of 4 and padding only at the end (at most two '='). Otherwise the error
/// names what was wrong.
Result<Bytes> Base64Decode(std::string_view text);

}  // namespace engine::crypto
