#include "src/motion/penner/Back.h"

namespace Vask {

namespace {

constexpr float OVERSHOOT = 1.70158f;
constexpr float IN_OUT_FACTOR = 1.525f;

}  // namespace

float Back::EaseIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t * ((OVERSHOOT + 1.0f) * t - OVERSHOOT) + b;
}

float Back::EaseOut(float t, float b, float c, float d) {
    t = t / d - 1.0f;
    return c * (t * t * ((OVERSHOOT + 1.0f) * t + OVERSHOOT) + 1.0f) + b;
}

float Back::EaseInOut(float t, float b, float c, float d) {
    const float s = OVERSHOOT * IN_OUT_FACTOR;
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * (t * t * ((s + 1.0f) * t - s)) + b;
    t -= 2.0f;
    return c / 2.0f * (t * t * ((s + 1.0f) * t + s) + 2.0f) + b;
}

}  // namespace Vask
