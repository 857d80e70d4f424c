#pragma once

#include <cstdint>
#include <vector>

namespace engine::crypto {

using Bytes = std::vector<std::uint8_t>;

}  // namespace engine::crypto
