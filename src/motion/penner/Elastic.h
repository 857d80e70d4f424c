#pragma once

namespace Vask {

/// Elastic easing with amplitude c and period 0.3·d (0.45·d for InOut, as published), shifted by a
/// quarter period; exact b and b + c at the ends.
/// Penner's form: time t, begin value b, change c, duration d; returns the eased value
/// (b at t = 0, b + c at t = d).
class Elastic {
public:
    Elastic() = delete;

    static constexpr float PI = 3.1415927f;

    static float EaseIn(float t, float b, float c, float d);
    static float EaseOut(float t, float b, float c, float d);
    static float EaseInOut(float t, float b, float c, float d);
};

}  // namespace Vask

namespace Tamprig {
// The game's copy behaves exactly like the toolkit's, so it is the same class.
using Elastic = Vask::Elastic;
}  // namespace Tamprig
