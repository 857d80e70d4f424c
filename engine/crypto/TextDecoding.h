#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace engine::crypto {

/// Bytes read as text, returned as UTF-8: a leading byte-order mark selects UTF-8, UTF-16 LE
/// or UTF-16 BE (and is dropped); without one the bytes are UTF-8. Malformed sequences become
/// U+FFFD, so the result is always valid UTF-8.
std::string DecodeText(std::span<const std::uint8_t> bytes);

}  // namespace engine::crypto
