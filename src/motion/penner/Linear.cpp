#include "src/motion/penner/Linear.h"

namespace Vask {

float Linear::easeNone(float t, float b, float c, float d) { return c * t / d + b; }

float Linear::EaseIn(float t, float b, float c, float d) { return c * t / d + b; }

float Linear::EaseOut(float t, float b, float c, float d) { return c * t / d + b; }

float Linear::EaseInOut(float t, float b, float c, float d) { return c * t / d + b; }

}  // namespace Vask
