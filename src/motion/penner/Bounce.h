#pragma once

namespace Vask {

/// Easing that bounces: four parabolic arcs split at 1, 2 and 2.5 of 2.75.
/// Penner's form: time t, begin value b, change c, duration d; returns the eased value
/// (b at t = 0, b + c at t = d).
class Bounce {
public:
    Bounce() = delete;

    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
};

}  // namespace Vask

namespace Tamprig {
// The game's copy behaves exactly like the toolkit's, so it is the same class.
using Bounce = Vask::Bounce;
}  // namespace Tamprig
