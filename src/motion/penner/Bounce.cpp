#include "src/motion/penner/Bounce.h"

namespace Vask {

namespace {

constexpr float SCALE = 7.5625f;
constexpr float SPAN = 2.75f;

}  // namespace

float Bounce::EaseIn(float t, float b, float c, float d) { return c - EaseOut(d - t, 0.0f, c, d) + b; }

float Bounce::EaseOut(float t, float b, float c, float d) {
    t /= d;
    if (t < 1.0f / SPAN) return c * (SCALE * t * t) + b;
    if (t < 2.0f / SPAN) {
        t -= 1.5f / SPAN;
        return c * (SCALE * t * t + 0.75f) + b;
    }
    if (t < 2.5f / SPAN) {
        t -= 2.25f / SPAN;
        return c * (SCALE * t * t + 0.9375f) + b;
    }
    t -= 2.625f / SPAN;
    return c * (SCALE * t * t + 0.984375f) + b;
}

float Bounce::EaseInOut(float t, float b, float c, float d) {
    if (t < d / 2.0f) return EaseIn(t * 2.0f, 0.0f, c, d) * 0.5f + b;
    return EaseOut(t * 2.0f - d, 0.0f, c, d) * 0.5f + c * 0.5f + b;
}

}  // namespace Vask
