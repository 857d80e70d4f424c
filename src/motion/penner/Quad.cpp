#include "src/motion/penner/Quad.h"

namespace Vask {

float Quad::EaseIn(float t, float b, float c, float d) {
    t /= d;
    return c * t * t + b;
}

float Quad::EaseOut(float t, float b, float c, float d) {
    t /= d;
    return -c * t * (t - 2.0f) + b;
}

float Quad::EaseInOut(float t, float b, float c, float d) {
    t /= d / 2.0f;
    if (t < 1.0f) return c / 2.0f * t * t + b;
    t -= 1.0f;
    return -c / 2.0f * (t * (t - 2.0f) - 1.0f) + b;
}

}  // namespace Vask
