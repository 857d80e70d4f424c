#include <gtest/gtest.h>

#include <random>

#include "src/motion/EntityStat.h"

namespace {

TEST(EntityStat, AddAndMinusStopAtTheBoundsButResetDoesNot) {
    EntityStat stat(0, 10, 5);
    stat.Add(7);
    EXPECT_EQ(stat.m_fCurrValue, 10);
    EXPECT_TRUE(stat.IsReachMax());
    stat.Minus(25);
    EXPECT_EQ(stat.m_fCurrValue, 0);
    EXPECT_TRUE(stat.IsReachMin());
    stat.Reset(2);
    EXPECT_EQ(stat.m_fCurrValue, 20);
    stat.Clamp();
    EXPECT_EQ(stat.m_fCurrValue, 10);
}

TEST(EntityStat, ReachingTheMinimumNeedsItToBeZeroOrBelow) {
    const struct {
        EntityStat stat;
        bool at_min;
        bool at_max;
    } cases[] = {
        {EntityStat(2, 10, 2), false, false},  // a positive minimum is never "reached"
        {EntityStat(-5, 10, -5), true, false}, {EntityStat(0, 10, 0.001f), false, false},
        {EntityStat(0, 0, 0), true, true},     {EntityStat(0, 10, 9.999f), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.stat.IsReachMin(), c.at_min) << c.stat.m_fMinValue << " " << c.stat.m_fCurrValue;
        EXPECT_EQ(c.stat.IsReachMax(), c.at_max) << c.stat.m_fMaxValue << " " << c.stat.m_fCurrValue;
    }
}

TEST(EntityStat, SumsAndFloorsFieldByField) {
    EntityStat sum = EntityStat(1, 2, 3) + EntityStat(0.5f, 4.7f, -3.2f);
    EXPECT_FLOAT_EQ(sum.m_fMinValue, 1.5f);
    EXPECT_FLOAT_EQ(sum.m_fMaxValue, 6.7f);
    EXPECT_FLOAT_EQ(sum.m_fCurrValue, -0.2f);
    sum.FloorValue();
    EXPECT_EQ(sum.m_fMinValue, 1);
    EXPECT_EQ(sum.m_fMaxValue, 6);
    EXPECT_EQ(sum.m_fCurrValue, -1);
}

TEST(EntityStat, RandomValueStaysWithinTheBounds) {
    const EntityStat stat(-2, 3, 0);
    std::mt19937 rng(7);
    float low = 3;
    float high = -2;
    for (int i = 0; i < 1000; ++i) {
        const float v = stat.RandomValue(rng);
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_GE(low, -2);
    EXPECT_LE(high, 3);
    EXPECT_LT(low, -1.9f) << "the whole range is used";
    EXPECT_GT(high, 2.9f);
}

}  // namespace
