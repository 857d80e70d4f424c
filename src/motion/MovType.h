#pragma once

#include <cstdint>

namespace MovHelper {

/// The shape of an easing curve.
enum class MovType : std::int32_t { In = 0, Out = 1, InOut = 2, Invalid = 3 };

/// Families of motion functions; only easing exists, and nothing dispatches on this.
enum class FuncType : std::int32_t { Easing = 0, Count = 1 };

}  // namespace MovHelper
