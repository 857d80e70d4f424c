#include "src/motion/penner/Circ.h"

#include <cmath>

namespace Vask {

float Circ::EaseIn(float t, float b, float c, float d) {
    t /= d;
    return -c * (std::sqrt(1.0f - t * t) - 1.0f) + b;
}

float Circ::EaseOut(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * std::sqrt(1.0f - t * t) + b;
}

float Circ::EaseInOut(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return -c / 2.0f * (std::sqrt(1.0f - t * t) - 1.0f) + b;
    t -= 2.0f;
    return c / 2.0f * (std::sqrt(1.0f - t * t) + 1.0f) + b;
}

}  // namespace Vask
