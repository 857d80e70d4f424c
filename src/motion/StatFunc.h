#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <random>
#include <vector>

#include "src/motion/Math.h"
#include "src/motion/StatCurves.h"
#include "src/motion/StatResult.h"

namespace Vask {

/// A weighted random chooser whose weights can drift, per outcome, with the time or the number
/// of draws since that outcome was last chosen (so an outcome grows more, or less, likely the
/// longer it has not come up).
///
/// - m_results, m_ts (when each was added or last chosen, wall-clock ticks of 100 ns) and m_sc
///   (draws since then) always have equal length; only AddResult and Clear change them.
/// - A draw with every weight 0 returns the last outcome.
template <class T>
class StatFunc : public StatCurves {
public:
    STAT_TYPE m_nType = STAT_TYPE::STAT_NORMAL;
    STAT_FUNC m_nTimeInterpolation = STAT_FUNC::FUNC_LINEAR;
    STAT_FUNC m_nStepsInterpolation = STAT_FUNC::FUNC_LINEAR;
    std::vector<StatResult<T>> m_results;
    std::vector<std::int64_t> m_ts;
    std::vector<std::int64_t> m_sc;

    /// Ticks of 100 ns in a tenth of a second, the unit of the time windows.
    static constexpr double TICKS_PER_TENTH = 1'000'000.0;

    void SetType(STAT_TYPE type) { m_nType = type; }
    void SetTimeInterpolationFunction(STAT_FUNC func) { m_nTimeInterpolation = func; }
    void SetStepsInterpolationFunction(STAT_FUNC func) { m_nStepsInterpolation = func; }

    /// Appends the outcome, stamped `now` with no draws counted.
    void AddResult(const StatResult<T>& res, std::int64_t now = NowTicks()) {
        m_results.push_back(res);
        m_ts.push_back(now);
        m_sc.push_back(0);
    }
    void Clear() {
        m_results.clear();
        m_ts.clear();
        m_sc.clear();
    }
    int GetResultCount() const { return static_cast<int>(m_results.size()); }
    /// std::out_of_range for an index outside the list.
    const StatResult<T>& GetResult(int nIndex) const { return m_results.at(static_cast<std::size_t>(nIndex)); }

    /// One draw now; none when there are no outcomes.
    std::optional<StatResult<T>> TestStat(std::mt19937& rng) { return TestStat(NowTicks(), Math::Random01(rng)); }

    /// One draw at the wall-clock time `now` with the uniform value `random01` in [0, 1]: counts a
    /// draw for the outcomes, picks one by weight and restarts its drift.
    std::optional<StatResult<T>> TestStat(std::int64_t now, float random01) {
        if (m_results.empty()) return std::nullopt;
        const bool normal = m_nType == STAT_TYPE::STAT_NORMAL;
        std::vector<float> weights(m_results.size());
        float sum = 0;
        for (std::size_t i = 0; i < m_results.size(); ++i) {
            if (normal && m_results[i].m_bInvalidResult) continue;  // neither counted nor weighed
            weights[i] = normal ? m_results[i].m_fWeight : Weight(i, now);
            ++m_sc[i];
            sum += weights[i];
        }
        float r = sum * random01;
        std::size_t chosen = m_results.size() - 1;
        for (std::size_t i = 0; i < m_results.size(); ++i) {
            if (normal && m_results[i].m_bInvalidResult) continue;
            r -= weights[i];
            if (weights[i] > 0 && r <= 0) {
                chosen = i;
                break;
            }
        }
        m_ts[chosen] = now;
        m_sc[chosen] = 0;
        return m_results[chosen];
    }

    /// The weight outcome `i` has in a drifting draw at `now` (before that draw is counted).
    float Weight(std::size_t i, std::int64_t now) const {
        const StatResult<T>& res = m_results.at(i);
        if (res.m_bInvalidResult) return 0;
        float w = res.m_fWeight;
        const bool by_time = m_nType == STAT_TYPE::STAT_TIME || m_nType == STAT_TYPE::STAT_COMBO;
        const bool by_draws = m_nType == STAT_TYPE::STAT_TEST || m_nType == STAT_TYPE::STAT_COMBO;
        if (by_time && m_ts[i] <= now) {
            const auto elapsed = static_cast<float>(static_cast<double>(now - m_ts[i]) / TICKS_PER_TENTH);
            if (elapsed >= res.m_fMaxTime) w = res.m_fWeightEnd;
            else if (elapsed >= res.m_fMinTime)
                w = Drift(m_nTimeInterpolation, (elapsed - res.m_fMinTime) / (res.m_fMaxTime - res.m_fMinTime), res.m_fWeight,
                          res.m_fWeightEnd);
        }
        if (by_draws) {
            const std::int64_t count = m_sc[i];
            if (count >= res.m_nMaxTest) {
                w = res.m_fWeightEnd;
            } else if (count >= res.m_nMinTest) {
                const float x = static_cast<float>(count - res.m_nMinTest) / static_cast<float>(res.m_nMaxTest - res.m_nMinTest);
                const float v = Drift(m_nStepsInterpolation, x, res.m_fWeight, res.m_fWeightEnd);
                w = res.m_fWeightEnd > res.m_fWeight ? std::max(v, w) : std::min(v, w);
            }
        }
        return w;
    }
};

}  // namespace Vask
