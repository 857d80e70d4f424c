#include "src/motion/penner/Elastic.h"

#include <cmath>

namespace Vask {

namespace {

constexpr float PERIOD = 0.3f;
constexpr float IN_OUT_PERIOD_FACTOR = 1.5f;

}  // namespace

float Elastic::EaseIn(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d;
    if (t == 1.0f) return b + c;
    const float p = d * PERIOD;
    const float s = p / 4.0f;
    t -= 1.0f;
    return -(c * std::exp2(10.0f * t) * std::sin((t * d - s) * (2.0f * PI) / p)) + b;
}

float Elastic::EaseOut(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d;
    if (t == 1.0f) return b + c;
    const float p = d * PERIOD;
    const float s = p / 4.0f;
    return c * std::exp2(-10.0f * t) * std::sin((t * d - s) * (2.0f * PI) / p) + c + b;
}

float Elastic::EaseInOut(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    t /= d / 2.0f;
    if (t == 2.0f) return b + c;
    const float p = d * (PERIOD * IN_OUT_PERIOD_FACTOR);
    const float s = p / 4.0f;
    t -= 1.0f;
    if (t < 0.0f) return -0.5f * (c * std::exp2(10.0f * t) * std::sin((t * d - s) * (2.0f * PI) / p)) + b;
    return c * std::exp2(-10.0f * t) * std::sin((t * d - s) * (2.0f * PI) / p) * 0.5f + c + b;
}

}  // namespace Vask
