#include "src/motion/Math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using Vask::Math;

namespace {

constexpr float kTol = 1e-5f;

void ExpectVecNear(const glm::vec3& actual, const glm::vec3& expected, float tol, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, tol) << what;
    EXPECT_NEAR(actual.y, expected.y, tol) << what;
    EXPECT_NEAR(actual.z, expected.z, tol) << what;
}

// ---- Easing ----------------------------------------------------------------

TEST(MathEasing, KnownValues) {
    struct Case {
        const char* name;
        float (*fn)(float);
        float t;
        float expected;
    };
    const std::vector<Case> cases = {
        {"SmoothStep", Math::SmoothStep, -1.0f, 0.0f},
        {"SmoothStep", Math::SmoothStep, 0.0f, 0.0f},
        {"SmoothStep", Math::SmoothStep, 0.25f, 0.103515625f},
        {"SmoothStep", Math::SmoothStep, 0.5f, 0.5f},
        {"SmoothStep", Math::SmoothStep, 1.0f, 1.0f},
        {"SmoothStep", Math::SmoothStep, 2.0f, 1.0f},
        {"SmoothStepFast", Math::SmoothStepFast, -1.0f, 0.0f},
        {"SmoothStepFast", Math::SmoothStepFast, 0.25f, 0.15625f},
        {"SmoothStepFast", Math::SmoothStepFast, 0.5f, 0.5f},
        {"SmoothStepFast", Math::SmoothStepFast, 3.0f, 1.0f},
        {"SmoothIn", Math::SmoothIn, -0.5f, 0.0f},
        {"SmoothIn", Math::SmoothIn, 0.25f, 0.103515625f},
        {"SmoothIn", Math::SmoothIn, 1.5f, 1.0f},
        {"SmoothOut", Math::SmoothOut, -1.0f, 1.0f},
        {"SmoothOut", Math::SmoothOut, 0.0f, 1.0f},
        {"SmoothOut", Math::SmoothOut, 0.25f, 0.896484375f},
        {"SmoothOut", Math::SmoothOut, 1.0f, 0.0f},
        {"SmoothOut", Math::SmoothOut, 2.0f, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(c.fn(c.t), c.expected, kTol) << c.name << "(" << c.t << ")";
    }
}

TEST(MathEasing, SmoothInOutFactorWindow) {
    struct Case {
        float time, start_in, in_delta, start_out, out_delta;
        float expected;
    };
    // In: 1..2, plateau 2..3, out: 3..4.
    const std::vector<Case> cases = {
        {0.5f, 1, 1, 3, 1, 0.0f},
        {1.0f, 1, 1, 3, 1, 0.0f},
        {1.25f, 1, 1, 3, 1, 0.103515625f},
        {1.5f, 1, 1, 3, 1, 0.5f},
        {2.0f, 1, 1, 3, 1, 1.0f},
        {2.5f, 1, 1, 3, 1, 1.0f},
        {3.0f, 1, 1, 3, 1, 1.0f},
        {3.5f, 1, 1, 3, 1, 0.5f},
        {3.75f, 1, 1, 3, 1, 0.103515625f},
        {4.0f, 1, 1, 3, 1, 0.0f},
        {9.0f, 1, 1, 3, 1, 0.0f},
        // Overlapping ramps multiply: S(0.75) * S(0.75).
        {1.5f, 0, 2, 1, 2, 0.896484375f * 0.896484375f},
        // Zero-length ramps are a hard on/off window, not a division by zero.
        {0.0f, 0, 0, 1, 0, 0.0f},
        {0.5f, 0, 0, 1, 0, 1.0f},
        {1.0f, 0, 0, 1, 0, 0.0f},
    };
    for (const Case& c : cases) {
        const float f = Math::SmoothInOutFactor(c.time, c.start_in, c.in_delta, c.start_out, c.out_delta);
        EXPECT_NEAR(f, c.expected, kTol) << "t=" << c.time << " in=" << c.start_in << "+" << c.in_delta << " out=" << c.start_out
                                         << "+" << c.out_delta;
    }
}

// ---- Stepping --------------------------------------------------------------

TEST(MathStep, ValueIsLimitedStep) {
    struct Case {
        float curr, desired, max_step, expected;
    };
    const std::vector<Case> cases = {
        {0, 10, 3, 3}, {0, 2, 3, 2},   {0, -10, 3, -3}, {0, -2, 3, -2},
        {5, 5, 3, 0},  {-4, -1, 3, 3}, {7, 4, 3, -3},   {1, 1.5f, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(Math::StepToDesiredValue(c.curr, c.desired, c.max_step), c.expected)
            << c.curr << " -> " << c.desired << " max " << c.max_step;
    }
}

TEST(MathStep, Vector3) {
    struct Case {
        const char* name;
        glm::vec3 curr, desired;
        float max_step;
        glm::vec3 expected;
    };
    const std::vector<Case> cases = {
        {"within dead zone", {1, 1, 1}, {1.000005f, 1, 1}, 1.0f, {0, 0, 0}},
        {"already there", {2, 3, 4}, {2, 3, 4}, 1.0f, {0, 0, 0}},
        {"short step is whole gap", {0, 0, 0}, {0.3f, 0.4f, 0}, 1.0f, {0.3f, 0.4f, 0}},
        {"long step is capped", {0, 0, 0}, {3, 4, 0}, 1.0f, {0.6f, 0.8f, 0}},
        {"capped off origin", {1, 1, 1}, {1, 1, -9}, 2.5f, {0, 0, -2.5f}},
    };
    for (const Case& c : cases) {
        ExpectVecNear(Math::StepToDesiredVector3(c.curr, c.desired, c.max_step), c.expected, 1e-6f, c.name);
    }
}

TEST(MathStep, Color) {
    struct Case {
        const char* name;
        glm::vec4 curr, desired;
        float max_step;
        glm::vec4 expected;
    };
    const std::vector<Case> cases = {
        {"below epsilon", {0.5f, 0.5f, 0.5f, 1}, {0.50000006f, 0.5f, 0.5f, 1}, 0.1f, {0, 0, 0, 0}},
        {"within step", {0, 0, 0, 1}, {0.05f, 0, 0, 1}, 0.1f, {0.05f, 0, 0, 0}},
        {"exactly one step", {0, 0, 0, 0}, {0, 0.1f, 0, 0}, 0.1f, {0, 0.1f, 0, 0}},
        {"capped, alpha included", {1, 1, 1, 1}, {1, 1, 1, 0}, 0.25f, {0, 0, 0, -0.25f}},
        {"capped diagonal", {0, 0, 0, 0}, {0.3f, 0.4f, 0, 0}, 0.1f, {0.06f, 0.08f, 0, 0}},
    };
    for (const Case& c : cases) {
        const glm::vec4 step = Math::StepToDesiredColor(c.curr, c.desired, c.max_step);
        if (c.expected == glm::vec4(0.0f)) {
            EXPECT_EQ(step, glm::vec4(0.0f)) << c.name;
        }
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(step[i], c.expected[i], kTol) << c.name << " channel " << i;
        }
    }
}

// ---- Random ----------------------------------------------------------------

TEST(MathRandom, Random01StaysInRangeAndIsUniformish) {
    std::mt19937 rng(1234);
    constexpr int kDraws = 20000;
    double sum = 0.0;
    int low_half = 0;
    for (int i = 0; i < kDraws; ++i) {
        const float r = Math::Random01(rng);
        ASSERT_GE(r, 0.0f);
        ASSERT_LE(r, 1.0f);
        sum += r;
        low_half += r < 0.5f ? 1 : 0;
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
    EXPECT_NEAR(static_cast<double>(low_half) / kDraws, 0.5, 0.02);
}

TEST(MathRandom, Random01IsDrivenOnlyByTheGivenEngine) {
    std::mt19937 a(42);
    std::mt19937 b(42);
    std::vector<float> first;
    for (int i = 0; i < 8; ++i) {
        first.push_back(Math::Random01(a));
    }
    for (float expected : first) {
        EXPECT_EQ(Math::Random01(b), expected);
    }
    // The engine advances, so consecutive draws differ.
    EXPECT_NE(first[0], first[1]);
}

// ---- MoveHandler -----------------------------------------------------------

TEST(MathMoveHandler, BeforeStartStaysAtOrigin) {
    const glm::vec3 org(1, 2, 3);
    const glm::vec3 dis(4, 6, 3);
    for (bool in : {true, false}) {
        glm::vec3 out(99.0f);
        const float r = Math::MoveHandler(in, org, dis, out, 1.0f, -0.01f, 1.0f / 60.0f);
        EXPECT_FLOAT_EQ(r, in ? 0.0f : 1.0f) << "in=" << in;
        ExpectVecNear(out, org, 0.0f, in ? "arriving" : "departing");
    }
}

TEST(MathMoveHandler, StartOnDestinationSnaps) {
    const glm::vec3 org(0, 0, 0);
    const glm::vec3 dis(0.005f, 0.005f, 0);
    for (bool in : {true, false}) {
        for (float timer : {0.0f, 0.5f}) {
            glm::vec3 out(99.0f);
            EXPECT_FLOAT_EQ(Math::MoveHandler(in, org, dis, out, 1.0f, timer, 1.0f / 60.0f), 1.0f);
            ExpectVecNear(out, dis, 0.0f, "snapped");
        }
    }
}

TEST(MathMoveHandler, ArrivalTakesTenFramesAtSpeedOne) {
    const glm::vec3 org(1, 2, 3);
    const glm::vec3 dis(4, 6, 3);  // 5 units away
    for (float frame_time : {1.0f / 30.0f, 1.0f / 60.0f, 0.1f}) {
        glm::vec3 out;
        const std::string at = "frame_time " + std::to_string(frame_time);

        float r = Math::MoveHandler(true, org, dis, out, 1.0f, 5.0f * frame_time, frame_time);
        EXPECT_NEAR(r, 0.5f, 1e-4f) << at;
        ExpectVecNear(out, (org + dis) * 0.5f, 1e-4f, at + " halfway");

        r = Math::MoveHandler(true, org, dis, out, 1.0f, 10.0f * frame_time, frame_time);
        EXPECT_NEAR(r, 1.0f, 1e-4f) << at;
        ExpectVecNear(out, dis, 1e-4f, at + " arrived");

        // The wobble is gone 2/3 s after arrival.
        const float settled = 10.0f * frame_time + 2.0f / 3.0f + 0.01f;
        r = Math::MoveHandler(true, org, dis, out, 1.0f, settled, frame_time);
        EXPECT_NEAR(r, 1.0f, 1e-5f) << at;
        ExpectVecNear(out, dis, 1e-5f, at + " settled");
    }
}

TEST(MathMoveHandler, ArrivalSpeedFactorShortensTravel) {
    const glm::vec3 org(0, 0, 0);
    const glm::vec3 dis(0, -8, 0);
    const float frame_time = 1.0f / 60.0f;
    glm::vec3 out;
    const float r = Math::MoveHandler(true, org, dis, out, 2.0f, 5.0f * frame_time, frame_time);
    EXPECT_NEAR(r, 1.0f, 1e-4f);
    ExpectVecNear(out, dis, 1e-4f, "speed 2 arrives in 5 frames");
}

TEST(MathMoveHandler, ArrivalWobblesNearDestinationThenStops) {
    const glm::vec3 org(0, 0, 0);
    const glm::vec3 dis(10, 0, 0);
    const float frame_time = 1.0f / 60.0f;
    const float arrive = 10.0f * frame_time;
    bool overshot = false;
    bool undershot = false;
    for (float dt = 0.0f; dt <= 2.0f / 3.0f; dt += 0.01f) {
        glm::vec3 out;
        Math::MoveHandler(true, org, dis, out, 1.0f, arrive + dt, frame_time);
        // Amplitude is at most 2 * 0.05 of the distance, and only along the path.
        EXPECT_LE(std::abs(out.x - dis.x), 1.0f + 1e-4f) << dt;
        EXPECT_FLOAT_EQ(out.y, 0.0f);
        overshot |= out.x > dis.x + 0.01f;
        undershot |= out.x < dis.x - 0.01f;
    }
    EXPECT_TRUE(overshot);
    EXPECT_TRUE(undershot);

    // u = 1.25 a quarter second in: 10 + 10 * 1.25 * 0.05 * sin(1.3125 pi).
    glm::vec3 out;
    Math::MoveHandler(true, org, dis, out, 1.0f, arrive + 0.25f, frame_time);
    EXPECT_NEAR(out.x, 9.4803315f, 1e-4f);
}

TEST(MathMoveHandler, DepartureWindsBackThenLeaves) {
    const glm::vec3 org(0, 0, 0);
    const glm::vec3 dis(10, 0, 0);
    const float frame_time = 1.0f / 30.0f;  // speed 30 units/s
    struct Case {
        float timer;
        float expected_x;
    };
    const std::vector<Case> cases = {
        {0.0f, 0.0f},   {0.05f, -0.75f},  // backing off
        {0.1f, 0.0f},                     // back at the start
        {0.15f, 2.25f}, {0.2f, 6.0f},    {0.3f, 9.0f},
    };
    for (const Case& c : cases) {
        glm::vec3 out;
        const float r = Math::MoveHandler(false, org, dis, out, 1.0f, c.timer, frame_time);
        EXPECT_NEAR(out.x, c.expected_x, 1e-4f) << "t=" << c.timer;
        EXPECT_NEAR(r, (10.0f - c.expected_x) / 10.0f, 1e-5f) << "t=" << c.timer;
    }
}

TEST(MathMoveHandler, DepartureReportsArrivalWithMinusOne) {
    const glm::vec3 org(1, 2, 3);
    const glm::vec3 dis(4, 6, 3);
    struct Case {
        float frame_time;
        float speed;
        float reach_time;  // speed enters twice: 10 * frame_time / speed^2
    };
    const std::vector<Case> cases = {
        {0.1f, 1.0f, 1.0f},
        {0.05f, 1.0f, 0.5f},
        {0.1f, 2.0f, 0.25f},
        {1.0f / 30.0f, 1.0f, 1.0f / 3.0f},
    };
    for (const Case& c : cases) {
        glm::vec3 out;
        const float before = Math::MoveHandler(false, org, dis, out, c.speed, c.reach_time - 0.01f, c.frame_time);
        EXPECT_GT(before, 0.0f) << "ft=" << c.frame_time << " speed=" << c.speed;
        EXPECT_LT(before, 0.1f) << "ft=" << c.frame_time << " speed=" << c.speed;

        for (float late : {0.01f, 1.0f}) {
            const float after = Math::MoveHandler(false, org, dis, out, c.speed, c.reach_time + late, c.frame_time);
            EXPECT_EQ(after, -1.0f) << "ft=" << c.frame_time << " speed=" << c.speed;
            ExpectVecNear(out, dis, 0.0f, "clamped to destination");
        }
    }
}

TEST(MathMoveHandler, DepartureLandingExactlyOnDestinationCountsAsReached) {
    // frame_time 0.1 and speed 1 put the point exactly on the destination at t = 1.
    glm::vec3 out;
    const float r = Math::MoveHandler(false, glm::vec3(0, 0, 0), glm::vec3(10, 0, 0), out, 1.0f, 1.0f, 0.1f);
    EXPECT_EQ(r, -1.0f);
    EXPECT_FALSE(std::isnan(out.x));
    ExpectVecNear(out, glm::vec3(10, 0, 0), 0.0f, "exact landing");
}

// ---- Scale handlers --------------------------------------------------------

float RampTime(float frame_time) { return 0.3f / (0.14142126f / frame_time); }

TEST(MathScaleHandler, RampsThenSettles) {
    struct Case {
        bool down;
        float start, rest;
    };
    const std::vector<Case> cases = {{true, 1.0f, 0.7f}, {false, 0.7f, 1.0f}};
    for (const Case& c : cases) {
        for (float frame_time : {1.0f / 30.0f, 1.0f / 60.0f}) {
            const float a = RampTime(frame_time);
            const std::string at = std::string(c.down ? "down" : "up") + " ft=" + std::to_string(frame_time);
            EXPECT_NEAR(Math::ScaleHandler(c.down, 1.0f, 0.0f, frame_time), c.start, kTol) << at;
            // No jump where the ramp hands over to the wobble.
            EXPECT_NEAR(Math::ScaleHandler(c.down, 1.0f, a, frame_time), c.rest, 1e-4f) << at;
            EXPECT_NEAR(Math::ScaleHandler(c.down, 1.0f, a + 1e-4f, frame_time), c.rest, 1e-3f) << at;
            for (float late : {2.0f / 3.0f + 0.001f, 1.0f, 5.0f}) {
                EXPECT_NEAR(Math::ScaleHandler(c.down, 1.0f, a + late, frame_time), c.rest, kTol) << at << " late " << late;
            }
        }
    }
}

TEST(MathScaleHandler, WobbleMidway) {
    const float frame_time = 1.0f / 30.0f;
    const float t = RampTime(frame_time) + 0.1f;
    EXPECT_NEAR(Math::ScaleHandler(true, 1.0f, t, frame_time), 0.6378227f, kTol);
    EXPECT_NEAR(Math::ScaleHandler(false, 1.0f, t, frame_time), 1.0888248f, kTol);
}

TEST(MathScaleHandler, SpeedFactorIsIgnored) {
    const float frame_time = 1.0f / 60.0f;
    for (bool down : {true, false}) {
        for (float t : {0.0f, 0.02f, 0.1f, 0.4f}) {
            const float reference = Math::ScaleHandler(down, 1.0f, t, frame_time);
            for (float speed : {0.0f, 0.5f, 3.0f}) {
                EXPECT_EQ(Math::ScaleHandler(down, speed, t, frame_time), reference);
            }
        }
    }
}

TEST(MathScaleHandler2, StartsOnOppositeSidesAndSettles) {
    struct Case {
        bool zoom_out;
        float timer, amp, expected;
    };
    const float s = 0.70710678f;  // |sin(2.75 pi)|
    const std::vector<Case> cases = {
        {true, -0.1f, 0.2f, 0.0f},  // zoom-out has not started yet
        {true, 0.0f, 0.2f, 1.0f - 0.2f * s},
        {false, 0.0f, 0.2f, 1.0f + 0.2f * s},
        {true, 0.0f, 0.0f, 1.0f},
        {true, 1.0f / 3.0f + 1e-4f, 0.2f, 1.0f},
        {false, 1.0f / 3.0f + 1e-4f, 0.2f, 1.0f},
        {true, 2.0f, 0.5f, 1.0f},
        {false, 2.0f, 0.5f, 1.0f},
        // Zoom-in keeps evaluating before zero; at -1/3 the phase is zero.
        {false, -1.0f / 3.0f, 0.2f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Math::ScaleHandler2(c.zoom_out, c.timer, c.amp), c.expected, kTol)
            << (c.zoom_out ? "out" : "in") << " t=" << c.timer << " amp=" << c.amp;
    }
}

// ---- Segments --------------------------------------------------------------

TEST(MathLineSegments, Intersection) {
    struct Case {
        const char* name;
        glm::vec3 p1, p2, p3, p4;
        bool hit;
        glm::vec3 point;
    };
    const std::vector<Case> cases = {
        {"crossing X", {0, 0, 0}, {2, 2, 0}, {0, 2, 0}, {2, 0, 0}, true, {1, 1, 0}},
        {"end points touch", {0, 0, 0}, {1, 1, 0}, {1, 1, 0}, {2, 0, 0}, true, {1, 1, 0}},
        {"T touch", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 5, 0}, true, {1, 0, 0}},
        {"z is ignored", {0, 0, 5}, {2, 2, -3}, {0, 2, 7}, {2, 0, 1}, true, {1, 1, 0}},
        {"parallel", {0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, false, {0, 0, 0}},
        {"collinear overlap", {0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {3, 0, 0}, false, {0, 0, 0}},
        {"misses first segment", {0, 0, 0}, {1, 1, 0}, {3, 0, 0}, {0, 3, 0}, false, {0, 0, 0}},
        {"misses second segment", {0, 0, 0}, {4, 4, 0}, {3, 0, 0}, {2.5f, 0.5f, 0}, false, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        glm::vec3 point(9.0f, 9.0f, 9.0f);
        EXPECT_EQ(Math::LineSegmentsIntersection(c.p1, c.p2, c.p3, c.p4, point), c.hit) << c.name;
        ExpectVecNear(point, c.point, kTol, c.name);
    }
}

// ---- SmoothDamp ------------------------------------------------------------

TEST(MathSmoothDamp, OneStepByHand) {
    // omega = 2, x = 0.2, e = 1 / (1 + 0.2 + 0.0192 + 0.00188), c = -10, t = -2.
    float velocity = 0.0f;
    const float result = Math::SmoothDamp(0.0f, 10.0f, velocity, 1.0f, 0.1f);
    EXPECT_NEAR(velocity, 3.2757886f, kTol);  // 4e
    EXPECT_NEAR(result, 0.1726341f, kTol);    // 10 - 12e
}

TEST(MathSmoothDamp, ConvergesWithoutOvershoot) {
    float value = 0.0f;
    float velocity = 0.0f;
    for (int i = 0; i < 600; ++i) {
        const float next = Math::SmoothDamp(value, 10.0f, velocity, 0.3f, 1.0f / 60.0f);
        ASSERT_GE(next, value) << "step " << i;
        ASSERT_LE(next, 10.0f) << "step " << i;
        value = next;
    }
    EXPECT_NEAR(value, 10.0f, 1e-3f);
}

TEST(MathSmoothDamp, OvershootClampsToTarget) {
    struct Case {
        float current, target, velocity;
    };
    // Large velocities towards the target carry past it in one step.
    const std::vector<Case> cases = {
        {0.0f, 1.0f, 100.0f},
        {0.0f, -1.0f, -100.0f},
        {5.0f, 4.0f, -50.0f},
    };
    for (const Case& c : cases) {
        float velocity = c.velocity;
        EXPECT_EQ(Math::SmoothDamp(c.current, c.target, velocity, 1.0f, 0.1f), c.target) << c.current << " -> " << c.target;
        EXPECT_EQ(velocity, 0.0f);
    }
}

TEST(MathSmoothDamp, SpeedLimitCapsTheStep) {
    struct Case {
        float current, target, max_speed, smooth_time;
    };
    const std::vector<Case> cases = {
        {0.0f, 100.0f, 5.0f, 1.0f},
        {0.0f, -100.0f, 5.0f, 1.0f},
        {10.0f, 50.0f, 2.0f, 0.5f},
    };
    for (const Case& c : cases) {
        // Capped, the far target behaves like one max_speed * smooth_time away.
        const float near_target = c.current + std::copysign(c.max_speed * c.smooth_time, c.target - c.current);
        float v_capped = 0.0f;
        float v_near = 0.0f;
        float v_free = 0.0f;
        const float capped = Math::SmoothDamp(c.current, c.target, v_capped, c.smooth_time, c.max_speed, 0.1f);
        const float near = Math::SmoothDamp(c.current, near_target, v_near, c.smooth_time, 0.1f);
        const float free = Math::SmoothDamp(c.current, c.target, v_free, c.smooth_time, 0.1f);
        EXPECT_NEAR(capped, near, kTol) << c.current << " -> " << c.target;
        EXPECT_NEAR(v_capped, v_near, kTol);
        EXPECT_LT(std::abs(capped - c.current), std::abs(free - c.current));
    }
}

TEST(MathSmoothDamp, LimitedStepMayPassTheLimitButNotTheTarget) {
    // Capped at 5 the step aims at 5, but the velocity carries it to 5 + 4e; only passing
    // the real target 100 would snap.
    const float e = 1.0f / 1.22108f;
    float velocity = 100.0f;
    const float result = Math::SmoothDamp(0.0f, 100.0f, velocity, 1.0f, 5.0f, 0.1f);
    EXPECT_NEAR(result, 5.0f + 4.0f * e, kTol);
    EXPECT_NEAR(velocity, 82.0f * e, 1e-4f);

    glm::vec3 v_vec(0.0f, 100.0f, 0.0f);
    const glm::vec3 r_vec = Math::SmoothDamp(glm::vec3(0.0f), glm::vec3(0, 100, 0), v_vec, 1.0f, 5.0f, 0.1f);
    ExpectVecNear(r_vec, glm::vec3(0.0f, 5.0f + 4.0f * e, 0.0f), kTol, "vector");
    ExpectVecNear(v_vec, glm::vec3(0.0f, 82.0f * e, 0.0f), 1e-4f, "vector velocity");
}

TEST(MathSmoothDamp, TinySmoothTimeIsClampedNotDividedByZero) {
    float velocity = 0.0f;
    const float result = Math::SmoothDamp(0.0f, 1.0f, velocity, 0.0f, 0.1f);
    EXPECT_FALSE(std::isnan(result));
    EXPECT_NEAR(result, 1.0f, 1e-3f);
}

TEST(MathSmoothDamp, VectorAgreesWithScalarOnEachAxis) {
    struct Case {
        float current, target, velocity, smooth_time, max_speed, dt;
    };
    const std::vector<Case> cases = {
        {0.0f, 10.0f, 0.0f, 1.0f, Math::NO_SPEED_LIMIT, 0.1f},
        {3.0f, -2.0f, 1.5f, 0.4f, Math::NO_SPEED_LIMIT, 1.0f / 60.0f},
        {0.0f, 100.0f, 0.0f, 1.0f, 5.0f, 0.1f},                  // speed limited
        {0.0f, 1.0f, 100.0f, 1.0f, Math::NO_SPEED_LIMIT, 0.1f},  // overshoot
        {-7.0f, -1.0f, -3.0f, 0.2f, 20.0f, 0.05f},
    };
    for (const Case& c : cases) {
        float v_scalar = c.velocity;
        const float scalar = Math::SmoothDamp(c.current, c.target, v_scalar, c.smooth_time, c.max_speed, c.dt);
        for (int axis = 0; axis < 3; ++axis) {
            glm::vec3 current(0.0f), target(0.0f), velocity(0.0f);
            current[axis] = c.current;
            target[axis] = c.target;
            velocity[axis] = c.velocity;
            const glm::vec3 result = Math::SmoothDamp(current, target, velocity, c.smooth_time, c.max_speed, c.dt);
            glm::vec3 expected(0.0f), expected_v(0.0f);
            expected[axis] = scalar;
            expected_v[axis] = v_scalar;
            const std::string what =
                std::to_string(c.current) + " -> " + std::to_string(c.target) + " axis " + std::to_string(axis);
            ExpectVecNear(result, expected, kTol, what);
            ExpectVecNear(velocity, expected_v, kTol, what + " velocity");
        }
    }
}

TEST(MathSmoothDamp, VectorSpeedLimitCapsLengthNotComponents) {
    // A diagonal gap of length 50 capped at 5 must keep its direction.
    glm::vec3 velocity(0.0f);
    const glm::vec3 result = Math::SmoothDamp(glm::vec3(0.0f), glm::vec3(30, 40, 0), velocity, 1.0f, 5.0f, 0.1f);
    float v_scalar = 0.0f;
    const float along = Math::SmoothDamp(0.0f, 50.0f, v_scalar, 1.0f, 5.0f, 0.1f);
    ExpectVecNear(result, glm::vec3(0.6f, 0.8f, 0.0f) * along, kTol, "capped diagonal");
}

TEST(MathSmoothDamp, AngleTakesTheShortWay) {
    struct Case {
        float current, target, unwrapped_target;
    };
    const std::vector<Case> cases = {
        {350.0f, 10.0f, 370.0f},    {10.0f, 350.0f, -10.0f}, {0.0f, 90.0f, 90.0f},
        {-170.0f, 170.0f, -190.0f}, {720.0f, 30.0f, 750.0f},
    };
    for (const Case& c : cases) {
        float v_angle = 5.0f;
        float v_plain = 5.0f;
        const float angle = Math::SmoothDampAngle(c.current, c.target, v_angle, 0.5f, 0.1f);
        const float plain = Math::SmoothDamp(c.current, c.unwrapped_target, v_plain, 0.5f, 0.1f);
        EXPECT_NEAR(angle, plain, 1e-4f) << c.current << " -> " << c.target;
        EXPECT_NEAR(v_angle, v_plain, 1e-4f) << c.current << " -> " << c.target;
    }
}

}  // namespace
