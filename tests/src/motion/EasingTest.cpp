#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "src/motion/Easing.h"
#include "src/motion/H.h"
#include "src/motion/penner/Back.h"
#include "src/motion/penner/Bounce.h"
#include "src/motion/penner/Circ.h"
#include "src/motion/penner/Cubic.h"
#include "src/motion/penner/Elastic.h"
#include "src/motion/penner/Expo.h"
#include "src/motion/penner/Linear.h"
#include "src/motion/penner/Quad.h"
#include "src/motion/penner/Quart.h"
#include "src/motion/penner/Quint.h"
#include "src/motion/penner/Sine.h"
#include "tests/src/motion/EasingReference.h"

namespace {

using MovHelper::Easing;
using MovHelper::H;
using MovHelper::MovType;
namespace ref = vintrel::test::easing_reference;

// Float arithmetic against the double-precision reference: a few float ulps of the largest term.
constexpr double TOLERANCE = 1e-5;

constexpr Easing::EasingType CURVE_TYPES[] = {
    Easing::EasingType::Quadratic,  Easing::EasingType::Cubic,       Easing::EasingType::Quartic,  Easing::EasingType::Quintic,
    Easing::EasingType::Sinusoidal, Easing::EasingType::Exponential, Easing::EasingType::Circular, Easing::EasingType::Elastic,
    Easing::EasingType::Back,       Easing::EasingType::Bounce,
};

float Ease(Easing::EasingType type, MovType shape, double k) { return H::Get(type, shape, static_cast<float>(k)); }

TEST(Easing, EveryCurveMatchesTheReferenceTable) {
    ASSERT_EQ(std::size(ref::CURVES), std::size(CURVE_TYPES));
    for (std::size_t c = 0; c < std::size(CURVE_TYPES); ++c) {
        const ref::CurveRow& row = ref::CURVES[c];
        for (std::size_t i = 0; i < ref::POINTS.size(); ++i) {
            const double k = ref::POINTS[i];
            SCOPED_TRACE(std::string(row.name) + " at k = " + std::to_string(k));
            EXPECT_NEAR(Ease(CURVE_TYPES[c], MovType::In, k), row.in[i], TOLERANCE);
            EXPECT_NEAR(Ease(CURVE_TYPES[c], MovType::Out, k), row.out[i], TOLERANCE);
            EXPECT_NEAR(Ease(CURVE_TYPES[c], MovType::InOut, k), row.in_out[i], TOLERANCE);
        }
    }
}

TEST(Easing, EveryCurveRunsFromZeroToOneThroughAHalfwayInOut) {
    for (const Easing::EasingType type : CURVE_TYPES) {
        SCOPED_TRACE(static_cast<int>(type));
        for (const MovType shape : {MovType::In, MovType::Out, MovType::InOut}) {
            EXPECT_NEAR(Ease(type, shape, 0.0), 0.0, 1e-6);
            EXPECT_NEAR(Ease(type, shape, 1.0), 1.0, 1e-6);
        }
        EXPECT_NEAR(Ease(type, MovType::InOut, 0.5), 0.5, 1e-6);
    }
}

TEST(Easing, ExponentialAndElasticHitTheirEndsExactly) {
    // The formulas alone would give 2^-10 and 1 - 2^-10 here.
    EXPECT_EQ(Easing::Exponential::In(0.0f), 0.0f);
    EXPECT_EQ(Easing::Exponential::Out(1.0f), 1.0f);
    EXPECT_EQ(Easing::Exponential::InOut(0.0f), 0.0f);
    EXPECT_EQ(Easing::Exponential::InOut(1.0f), 1.0f);
    for (const MovType shape : {MovType::In, MovType::Out, MovType::InOut}) {
        EXPECT_EQ(Easing::Elastic::Get(shape, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Elastic::Get(shape, 1.0f), 1.0f);
    }
}

TEST(Easing, CurvesWithoutOvershootOrBouncesNeverGoBack) {
    constexpr Easing::EasingType MONOTONIC[] = {
        Easing::EasingType::Quadratic, Easing::EasingType::Cubic,      Easing::EasingType::Quartic,
        Easing::EasingType::Quintic,   Easing::EasingType::Sinusoidal, Easing::EasingType::Exponential,
        Easing::EasingType::Circular,
    };
    constexpr int STEPS = 200;
    for (const Easing::EasingType type : MONOTONIC)
        for (const MovType shape : {MovType::In, MovType::Out, MovType::InOut}) {
            float previous = Ease(type, shape, 0.0);
            for (int i = 1; i <= STEPS; ++i) {
                const float value = Ease(type, shape, static_cast<double>(i) / STEPS);
                EXPECT_GE(value, previous) << static_cast<int>(type) << " shape " << static_cast<int>(shape) << " step " << i;
                previous = value;
            }
        }
}

TEST(Easing, BackOvershootsAndBounceArcs) {
    EXPECT_NEAR(Easing::Back::In(0.5f), 0.25 * (2.70158 * 0.5 - 1.70158), 1e-6);
    EXPECT_LT(Easing::Back::In(0.5f), 0.0f);
    EXPECT_GT(Easing::Back::Out(0.5f), 1.0f);
    EXPECT_NEAR(Easing::Bounce::Out(0.5f), 7.5625 * std::pow(0.5 - 0.54545456, 2) + 0.75, 1e-6);
    EXPECT_FLOAT_EQ(Easing::Back::s2, Easing::Back::s * 1.525f);
}

TEST(Easing, UnknownChoicesLeaveTheProgressUnchanged) {
    const float k = 0.3f;
    EXPECT_EQ(H::Get(Easing::EasingType::Linear, MovType::In, k), k);
    EXPECT_EQ(H::Get(static_cast<Easing::EasingType>(11), MovType::In, k), k);
    EXPECT_EQ(H::Get(static_cast<Easing::EasingType>(-1), MovType::Out, k), k);
    for (const Easing::EasingType type : CURVE_TYPES) EXPECT_EQ(H::Get(type, MovType::Invalid, k), k);
    EXPECT_EQ(Easing::Linear(k), k);
}

TEST(Easing, OutsideZeroToOneTheFormulasExtrapolate) {
    EXPECT_FLOAT_EQ(Easing::Quadratic::In(2.0f), 4.0f);
    EXPECT_FLOAT_EQ(Easing::Cubic::Out(-1.0f), -7.0f);
    EXPECT_TRUE(std::isnan(Easing::Circular::In(1.5f)));
}

// Penner's four-argument family, one entry per class.
struct PennerCurve {
    float (*in)(float, float, float, float);
    float (*out)(float, float, float, float);
    float (*in_out)(float, float, float, float);
};

constexpr PennerCurve PENNER_CURVES[] = {
    {Vask::Linear::EaseIn, Vask::Linear::EaseOut, Vask::Linear::EaseInOut},
    {Vask::Quad::EaseIn, Vask::Quad::EaseOut, Vask::Quad::EaseInOut},
    {Vask::Cubic::EaseIn, Vask::Cubic::EaseOut, Vask::Cubic::EaseInOut},
    {Vask::Quart::EaseIn, Vask::Quart::EaseOut, Vask::Quart::EaseInOut},
    {Vask::Quint::EaseIn, Vask::Quint::EaseOut, Vask::Quint::EaseInOut},
    {Vask::Sine::EaseIn, Vask::Sine::EaseOut, Vask::Sine::EaseInOut},
    {Vask::Expo::EaseIn, Vask::Expo::EaseOut, Vask::Expo::EaseInOut},
    {Vask::Circ::EaseIn, Vask::Circ::EaseOut, Vask::Circ::EaseInOut},
    {Vask::Elastic::EaseIn, Vask::Elastic::EaseOut, Vask::Elastic::EaseInOut},
    {Vask::Back::EaseIn, Vask::Back::EaseOut, Vask::Back::EaseInOut},
    {Vask::Bounce::EaseIn, Vask::Bounce::EaseOut, Vask::Bounce::EaseInOut},
};

TEST(PennerEasing, EveryEquationMatchesTheReferenceTable) {
    ASSERT_EQ(std::size(ref::PENNER), std::size(PENNER_CURVES));
    const float b = ref::PENNER_B;
    const float c = ref::PENNER_C;
    const float d = ref::PENNER_D;
    // The values span b..b+c, so the tolerance scales with the change.
    const double tolerance = TOLERANCE * c;
    for (std::size_t n = 0; n < std::size(PENNER_CURVES); ++n) {
        const ref::CurveRow& row = ref::PENNER[n];
        const PennerCurve& curve = PENNER_CURVES[n];
        for (std::size_t i = 0; i < ref::POINTS.size(); ++i) {
            const float t = static_cast<float>(ref::POINTS[i]) * d;
            SCOPED_TRACE(std::string(row.name) + " at t = " + std::to_string(t));
            EXPECT_NEAR(curve.in(t, b, c, d), row.in[i], tolerance);
            EXPECT_NEAR(curve.out(t, b, c, d), row.out[i], tolerance);
            EXPECT_NEAR(curve.in_out(t, b, c, d), row.in_out[i], tolerance);
        }
    }
}

TEST(PennerEasing, EndsAreExactWhereTheEquationsCheckThem) {
    const float b = 2.0f;
    const float c = 3.0f;
    const float d = 1.5f;
    EXPECT_EQ(Vask::Expo::EaseIn(0.0f, b, c, d), b);
    EXPECT_EQ(Vask::Expo::EaseOut(d, b, c, d), b + c);
    EXPECT_EQ(Vask::Elastic::EaseIn(0.0f, b, c, d), b);
    EXPECT_EQ(Vask::Elastic::EaseOut(d, b, c, d), b + c);
    EXPECT_EQ(Vask::Elastic::EaseInOut(d, b, c, d), b + c);
    EXPECT_EQ(Vask::Linear::easeNone(0.75f, b, c, d), b + c / 2.0f);
    // The game's copies are the toolkit's.
    EXPECT_EQ(Tamprig::Back::EaseIn(0.5f, b, c, d), Vask::Back::EaseIn(0.5f, b, c, d));
}

}  // namespace
