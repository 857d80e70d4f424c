#pragma once

#include "src/motion/Easing.h"

namespace MovHelper {

/// Chooses an easing curve by data.
class H {
public:
    H() = delete;

    /// Get(movType, k) of the curve named by easingType; k unchanged for Linear and for any
    /// value outside Quadratic..Bounce.
    static float Get(Easing::EasingType easingType, MovType movType, float k);
};

}  // namespace MovHelper
