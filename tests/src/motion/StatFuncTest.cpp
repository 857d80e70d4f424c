#include <gtest/gtest.h>

#include <string>

#include "src/motion/StatFunc.h"
#include "tests/src/motion/EasingReference.h"

namespace {

using Vask::StatCurves;
using Func = StatCurves::STAT_FUNC;
using Type = StatCurves::STAT_TYPE;
namespace ref = vintrel::test::easing_reference;

constexpr std::int64_t START = 1'000'000'000;
constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;

Vask::StatResult<int> Result(int value, float weight, float weight_end = 1, float min_time = 0, float max_time = 0,
                             int min_test = 0, int max_test = 0) {
    Vask::StatResult<int> r;
    r.Set(value, weight, weight_end, min_time, max_time, min_test, max_test);
    return r;
}

TEST(StatCurves, EveryCurveMatchesTheReferenceTable) {
    constexpr Func FUNCS[] = {Func::FUNC_LINEAR, Func::FUNC_SMOOTH, Func::FUNC_INV_COS, Func::FUNC_SIN};
    ASSERT_EQ(std::size(ref::STAT_CURVES), std::size(FUNCS));
    for (std::size_t f = 0; f < std::size(FUNCS); ++f)
        for (std::size_t i = 0; i < ref::STAT_POINTS.size(); ++i) {
            const auto x = static_cast<float>(ref::STAT_POINTS[i]);
            EXPECT_NEAR(*StatCurves::Curve(FUNCS[f], x), ref::STAT_CURVES[f].values[i], 1e-6)
                << ref::STAT_CURVES[f].name << " at " << x;
        }
    EXPECT_FALSE(StatCurves::Curve(static_cast<Func>(4), 0.5f).has_value());
    EXPECT_EQ(StatCurves::Drift(static_cast<Func>(-1), 0.5f, 2, 6), 2) << "an unknown curve leaves the start weight";
    EXPECT_FLOAT_EQ(StatCurves::Drift(Func::FUNC_LINEAR, 0.25f, 2, 6), 3);
}

TEST(StatCurves, EveryCurveRisesFromZeroToOneAcrossTheWindow) {
    constexpr int STEPS = 100;
    for (const Func func : {Func::FUNC_LINEAR, Func::FUNC_SMOOTH, Func::FUNC_INV_COS, Func::FUNC_SIN}) {
        EXPECT_NEAR(*StatCurves::Curve(func, 0.0f), 0.0f, 1e-6f) << static_cast<int>(func);
        EXPECT_NEAR(*StatCurves::Curve(func, 1.0f), 1.0f, 1e-6f) << static_cast<int>(func);
        float previous = 0;
        for (int i = 1; i <= STEPS; ++i) {
            const float value = *StatCurves::Curve(func, static_cast<float>(i) / STEPS);
            EXPECT_GE(value, previous) << static_cast<int>(func) << " step " << i;
            previous = value;
        }
    }
}

TEST(StatFunc, NothingToDrawGivesNoneAndAllZeroWeightsGiveTheLast) {
    Vask::StatFunc<int> stat;
    EXPECT_FALSE(stat.TestStat(START, 0.5f).has_value());
    stat.AddResult(Result(10, 0, 0), START);
    stat.AddResult(Result(20, 0, 0), START);
    for (const Type type : {Type::STAT_NORMAL, Type::STAT_TIME}) {
        stat.SetType(type);
        const auto drawn = stat.TestStat(START + 5, 0.5f);
        ASSERT_TRUE(drawn.has_value());
        EXPECT_EQ(drawn->m_value, 20);
        EXPECT_EQ(stat.m_ts[1], START + 5);
        EXPECT_EQ(stat.m_sc[1], 0);
    }
    EXPECT_EQ(stat.m_sc[0], 2) << "every draw counts for the ones not chosen";
}

TEST(StatFunc, NormalDrawWalksTheWeightsInOrder) {
    // Weights 1, 2, 1 (total 4); the draw is total × u.
    const struct {
        float u;
        int want;
    } cases[] = {{0.0f, 10}, {0.25f, 10}, {0.26f, 20}, {0.75f, 20}, {0.76f, 30}, {1.0f, 30}};
    for (const auto& c : cases) {
        Vask::StatFunc<int> stat;
        stat.AddResult(Result(10, 1), START);
        stat.AddResult(Result(20, 2), START);
        stat.AddResult(Result(30, 1), START);
        EXPECT_EQ(stat.TestStat(START, c.u)->m_value, c.want) << "u = " << c.u;
    }
}

TEST(StatFunc, NormalDrawSkipsInvalidOutcomesAndDoesNotCountThem) {
    Vask::StatFunc<int> stat;
    stat.AddResult(Result(10, 5), START);
    stat.AddResult(Result(20, 1), START);
    stat.m_results[0].m_bInvalidResult = true;
    EXPECT_EQ(stat.TestStat(START, 0.0f)->m_value, 20);
    EXPECT_EQ(stat.m_sc[0], 0);
    EXPECT_EQ(stat.GetResultCount(), 2);
    EXPECT_THROW(stat.GetResult(2), std::out_of_range);
}

TEST(StatFunc, TimeDriftReachesTheEndWeightAtTheEndOfItsWindow) {
    // From weight 0 to 1 over 0..10 tenths of a second.
    Vask::StatFunc<int> stat;
    stat.SetType(Type::STAT_TIME);
    stat.AddResult(Result(10, 0, 1, 0, 10), START);
    const struct {
        std::int64_t after;
        Func func;
        float want;
    } cases[] = {
        {0, Func::FUNC_LINEAR, 0.0f},
        {TICKS_PER_SECOND / 4, Func::FUNC_LINEAR, 0.25f},
        {TICKS_PER_SECOND / 2, Func::FUNC_SMOOTH, 0.5f},
        {TICKS_PER_SECOND / 4, Func::FUNC_SMOOTH, 0.15625f},
        {TICKS_PER_SECOND / 2, Func::FUNC_SIN, 0.70710677f},
        {TICKS_PER_SECOND, Func::FUNC_INV_COS, 1.0f},
        {5 * TICKS_PER_SECOND, Func::FUNC_SIN, 1.0f},
        {-TICKS_PER_SECOND, Func::FUNC_LINEAR, 0.0f},  // a stamp in the future leaves the start weight
    };
    for (const auto& c : cases) {
        stat.SetTimeInterpolationFunction(c.func);
        EXPECT_NEAR(stat.Weight(0, START + c.after), c.want, 1e-6) << c.after << " ticks, curve " << static_cast<int>(c.func);
    }
}

TEST(StatFunc, DrawCountDriftKeepsTheStrongerOrWeakerWeightByDirection) {
    // Start weight 1, end 3 over 2..6 draws; the count is the draws since last chosen.
    const struct {
        const char* name;
        Type type;
        float weight, weight_end;
        std::int64_t count;
        std::int64_t after;
        float want;
    } cases[] = {
        {"below the window", Type::STAT_TEST, 1, 3, 1, 0, 1},
        {"inside, rising", Type::STAT_TEST, 1, 3, 4, 0, 2},
        {"inside, falling", Type::STAT_TEST, 3, 1, 4, 0, 2},
        {"past the window", Type::STAT_TEST, 1, 3, 6, 0, 3},
        {"combo keeps the larger time weight", Type::STAT_COMBO, 1, 3, 4, 2 * TICKS_PER_SECOND, 3},
        {"combo keeps the smaller time weight", Type::STAT_COMBO, 3, 1, 4, 2 * TICKS_PER_SECOND, 1},
        {"combo past the count window", Type::STAT_COMBO, 3, 1, 6, 0, 1},
    };
    for (const auto& c : cases) {
        Vask::StatFunc<int> stat;
        stat.SetType(c.type);
        stat.AddResult(Result(10, c.weight, c.weight_end, 0, 10, 2, 6), START);
        stat.m_sc[0] = c.count;
        EXPECT_FLOAT_EQ(stat.Weight(0, START + c.after), c.want) << c.name;
    }
}

TEST(StatFunc, DrawingRestartsTheChosenOutcomesDrift) {
    Vask::StatFunc<int> stat;
    stat.SetType(Type::STAT_TEST);
    stat.AddResult(Result(10, 1, 5, 0, 0, 0, 4), START);
    stat.AddResult(Result(20, 1, 5, 0, 0, 0, 4), START);
    stat.m_results[1].m_bInvalidResult = true;
    stat.TestStat(START, 0.0f);
    EXPECT_EQ(stat.m_sc[0], 0);
    EXPECT_EQ(stat.m_sc[1], 1) << "drifting draws count invalid outcomes too";
    stat.Clear();
    EXPECT_EQ(stat.GetResultCount(), 0);
    EXPECT_TRUE(stat.m_ts.empty());
    EXPECT_TRUE(stat.m_sc.empty());
}

}  // namespace
