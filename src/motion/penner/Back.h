#pragma once

namespace Vask {

/// Easing that overshoots by 1.70158 (In, Out) or 1.70158 × 1.525 (InOut).
/// Penner's form: time t, begin value b, change c, duration d; returns the eased value
/// (b at t = 0, b + c at t = d).
class Back {
public:
    Back() = delete;

    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
};

}  // namespace Vask

namespace Tamprig {
// The game's copy behaves exactly like the toolkit's, so it is the same class.
using Back = Vask::Back;
}  // namespace Tamprig
