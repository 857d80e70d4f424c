#include "src/motion/penner/Expo.h"

#include <cmath>

namespace Vask {

float Expo::EaseIn(float t, float b, float c, float d) { return t == 0.0f ? b : c * std::exp2(10.0f * (t / d - 1.0f)) + b; }

float Expo::EaseOut(float t, float b, float c, float d) { return t == d ? b + c : c * (-std::exp2(-10.0f * t / d) + 1.0f) + b; }

float Expo::EaseInOut(float t, float b, float c, float d) {
    if (t == 0.0f) return b;
    if (t == d) return b + c;
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * std::exp2(10.0f * (t - 1.0f)) + b;
    t -= 1.0f;
    return c / 2.0f * (-std::exp2(-10.0f * t) + 2.0f) + b;
}

}  // namespace Vask
