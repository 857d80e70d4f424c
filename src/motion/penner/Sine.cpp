#include "src/motion/penner/Sine.h"

#include <cmath>

namespace Vask {

float Sine::EaseIn(float t, float b, float c, float d) { return -c * std::cos(t / d * (PI / 2.0f)) + c + b; }

float Sine::EaseOut(float t, float b, float c, float d) { return c * std::sin(t / d * (PI / 2.0f)) + b; }

float Sine::EaseInOut(float t, float b, float c, float d) { return -c / 2.0f * (std::cos(PI * t / d) - 1.0f) + b; }

}  // namespace Vask
