#pragma once

#include <cstdint>

#include "src/motion/MovType.h"

namespace MovHelper {

/// Penner's easing curves in their normalised form: progress k (0 at the start, 1 at the end)
/// in, eased progress out, on 32-bit floats.
///
/// - Pure and allocation-free.
/// - k is never clamped: outside [0, 1] the formulas extrapolate (Circular gives NaN there).
/// - Exponential and Elastic return exactly 0 and 1 at the ends; the others reach them by
///   their formulas, within float precision.
/// - Each curve's Get(mType, k) picks In, Out or InOut and returns k for any other shape.
class Easing {
public:
    Easing() = delete;

    enum class EasingType : std::int32_t {
        Linear = 0,
        Quadratic = 1,
        Cubic = 2,
        Quartic = 3,
        Quintic = 4,
        Sinusoidal = 5,
        Exponential = 6,
        Circular = 7,
        Elastic = 8,
        Back = 9,
        Bounce = 10,
    };

    static float Linear(float k) { return k; }

    class Quadratic {
    public:
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
        static float Get(MovType mType, float k);
    };

    class Cubic {
    public:
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
        static float Get(MovType mType, float k);
    };

    class Quartic {
    public:
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
        static float Get(MovType mType, float k);
    };

    class Quintic {
    public:
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
        static float Get(MovType mType, float k);
    };

    class Sinusoidal {
    public:
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
        static float Get(MovType mType, float k);
    };

    class Exponential {
    public:
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
        static float Get(MovType mType, float k);
    };

    class Circular {
    public:
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
        static float Get(MovType mType, float k);
    };

    /// Amplitude 1, period 0.4, phase shift 0.1.
    class Elastic {
    public:
        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
        static float Get(MovType mType, float k);
    };

    class Back {
    public:
        /// Overshoot of In and Out.
        static constexpr float s = 1.70158f;
        /// Overshoot of InOut (s × 1.525).
        static constexpr float s2 = 2.5949095f;

        static float In(float k);
        static float Out(float k);
        static float InOut(float k);
        static float Get(MovType mType, float k);
    };

    class Bounce {
    public:
        static float In(float k);
        /// Four parabolic arcs split at 1, 2 and 2.5 of 2.75.
        static float Out(float k);
        static float InOut(float k);
        static float Get(MovType mType, float k);
    };
};

}  // namespace MovHelper
