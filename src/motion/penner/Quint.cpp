#include "src/motion/penner/Quint.h"

namespace Vask {

float Quint::EaseIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * t * t * t + b;
}

float Quint::EaseOut(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * (t * t * t * t * t + 1.0f) + b;
}

float Quint::EaseInOut(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t * t * t * t + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * t * t * t + 2.0f) + b;
}

}  // namespace Vask
