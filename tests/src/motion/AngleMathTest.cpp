#include "src/motion/AngleMath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using Vask::AngleMath;

namespace {

constexpr float kTol = 1e-4f;

// ---- GetAngle --------------------------------------------------------------

TEST(AngleMathGetAngle, SignedDegreesFromForward) {
    struct Case {
        glm::vec3 dir, forward;
        float expected;
    };
    const glm::vec3 up(0, 1, 0);
    const std::vector<Case> cases = {
        {{-1, 0, 0}, up, 90.0f},  // left of forward is positive
        {{1, 0, 0}, up, -90.0f},  // right is negative
        {{0, 0, 0}, up, 90.0f},   // no direction at all
        {{0, -1, 0}, up, 180.0f},        {{1, 1, 0}, up, -45.0f},
        {{-1, 1, 0}, up, 45.0f},         {{-2, -2, 0}, up, 135.0f},
        {{3, -3, 0}, up, -135.0f},       {{0, 1, 0}, {1, 0, 0}, 90.0f},
        {{0, -1, 0}, {1, 0, 0}, -90.0f}, {{-1, 0, 0}, {0, -1, 0}, -90.0f},
        {{1e-6f, 0, 0}, up, 90.0f},  // below the length threshold counts as zero
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AngleMath::GetAngle(c.dir, c.forward), c.expected, kTol)
            << "dir (" << c.dir.x << "," << c.dir.y << "," << c.dir.z << ") forward (" << c.forward.x << "," << c.forward.y
            << ")";
    }
}

TEST(AngleMathGetAngle, AlongForwardIsZeroNotNaN) {
    struct Case {
        glm::vec3 dir, forward;
    };
    const std::vector<Case> cases = {
        {{0, 1, 0}, {0, 1, 0}},   {{0, 5, 0}, {0, 1, 0}},   {{3, 0, 0}, {1, 0, 0}},
        {{0, -7, 0}, {0, -1, 0}}, {{-2, 0, 0}, {-1, 0, 0}}, {{0, 0, 4}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        const float angle = AngleMath::GetAngle(c.dir, c.forward);
        EXPECT_FALSE(std::isnan(angle));
        EXPECT_EQ(angle, 0.0f) << "dir (" << c.dir.x << "," << c.dir.y << "," << c.dir.z << ")";
    }
}

TEST(AngleMathGetAngle, FromPositionsUsesTheDifference) {
    struct Case {
        glm::vec3 from, to;
        float expected;
    };
    const glm::vec3 up(0, 1, 0);
    const std::vector<Case> cases = {
        {{1, 1, 0}, {0, 1, 0}, 90.0f},
        {{-4, 2, 0}, {-3, 3, 0}, -45.0f},
        {{5, 5, 0}, {5, 5, 0}, 90.0f},
        {{2, 8, 0}, {2, 1, 0}, 180.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AngleMath::GetAngle(c.from, c.to, up), c.expected, kTol)
            << "from (" << c.from.x << "," << c.from.y << ") to (" << c.to.x << "," << c.to.y << ")";
    }
}

// ---- Wrapping --------------------------------------------------------------

TEST(AngleMathWrap, SingleStepWraps) {
    struct Case {
        const char* name;
        float (*fn)(float);
        float in, expected;
    };
    const std::vector<Case> cases = {
        {"positive", AngleMath::GetPositiveAngle, -30.0f, 330.0f},
        {"positive", AngleMath::GetPositiveAngle, 0.0f, 0.0f},
        {"positive", AngleMath::GetPositiveAngle, 200.0f, 200.0f},
        {"positive", AngleMath::GetPositiveAngle, -360.0f, 0.0f},
        {"negative", AngleMath::GetNegativeAngle, 270.0f, -90.0f},
        {"negative", AngleMath::GetNegativeAngle, 180.0f, 180.0f},
        {"negative", AngleMath::GetNegativeAngle, 181.0f, -179.0f},
        {"negative", AngleMath::GetNegativeAngle, -30.0f, -30.0f},
        {"negative", AngleMath::GetNegativeAngle, 360.0f, 0.0f},
        {"normalize", AngleMath::GetNormalizeAngle, 540.0f, 180.0f},
        {"normalize", AngleMath::GetNormalizeAngle, -540.0f, -180.0f},
        {"normalize", AngleMath::GetNormalizeAngle, 180.0f, 180.0f},
        {"normalize", AngleMath::GetNormalizeAngle, -180.0f, -180.0f},
        {"normalize", AngleMath::GetNormalizeAngle, 181.0f, -179.0f},
        {"normalize", AngleMath::GetNormalizeAngle, -181.0f, 179.0f},
        {"normalize", AngleMath::GetNormalizeAngle, 90.0f, 90.0f},
        {"normalize", AngleMath::GetNormalizeAngle, 900.0f, 540.0f},  // one turn only
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(c.fn(c.in), c.expected) << c.name << "(" << c.in << ")";
    }
}

TEST(AngleMathWrap, NormalizeEulerWrapsEachComponent) {
    const glm::vec3 out = AngleMath::NormalizeEuler(glm::vec3(270.0f, -270.0f, 45.0f));
    EXPECT_FLOAT_EQ(out.x, -90.0f);
    EXPECT_FLOAT_EQ(out.y, 90.0f);
    EXPECT_FLOAT_EQ(out.z, 45.0f);
}

// ---- DeltaAngle ------------------------------------------------------------

TEST(AngleMathDelta, ShortestSignedDifference) {
    struct Case {
        float current, target, expected;
    };
    const std::vector<Case> cases = {
        {0, 90, 90}, {0, 270, -90}, {350, 10, 20},       {10, 350, -20}, {0, 180, 180},  {180, 0, 180},   {0, -180, 180},
        {0, 720, 0}, {720, 0, 0},   {-1000, 1000, -160}, {45, 45, 0},    {-90, 90, 180}, {170, -170, 20},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AngleMath::DeltaAngle(c.current, c.target), c.expected, kTol) << c.current << " -> " << c.target;
    }
}

TEST(AngleMathDelta, AlwaysInHalfOpenRangeAndLandsOnTarget) {
    for (float current = -720.0f; current <= 720.0f; current += 37.5f) {
        for (float target = -720.0f; target <= 720.0f; target += 22.5f) {
            const float delta = AngleMath::DeltaAngle(current, target);
            ASSERT_GT(delta, -180.0f) << current << " -> " << target;
            ASSERT_LE(delta, 180.0f) << current << " -> " << target;
            const float turns = (current + delta - target) / 360.0f;
            ASSERT_NEAR(turns, std::round(turns), 1e-5f) << current << " -> " << target;
        }
    }
}

}  // namespace
