#pragma once

namespace Vask {

/// Exponential easing; exact b and b + c at the ends.
/// Penner's form: time t, begin value b, change c, duration d; returns the eased value
/// (b at t = 0, b + c at t = d).
class Expo {
public:
    Expo() = delete;

    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
};

}  // namespace Vask

namespace Tamprig {
// The game's copy behaves exactly like the toolkit's, so it is the same class.
using Expo = Vask::Expo;
}  // namespace Tamprig
