#pragma once

#include "engine/assets/Fields.h"

namespace Vask {

/// One outcome of a StatFunc and how its weight drifts while it is not chosen.
template <class T>
struct StatResult {
    T m_value{};
    /// Weight right after the outcome was chosen (or added).
    float m_fWeight = 1;
    /// Weight once the drift window has passed.
    float m_fWeightEnd = 1;
    /// Time window of the drift, in tenths of a second since the outcome was last chosen.
    float m_fMinTime = 0;
    float m_fMaxTime = 0;
    /// Draw-count window of the drift.
    int m_nMinTest = 0;
    int m_nMaxTest = 0;
    /// Excluded from every draw.
    bool m_bInvalidResult = false;
    VINTREL_FIELDS(StatResult, m_value, m_fWeight, m_fWeightEnd, m_fMinTime, m_fMaxTime, m_nMinTest, m_nMaxTest, m_bInvalidResult)

    /// Every field but m_bInvalidResult.
    void Set(const T& value, float fWeight, float fWeightEnd, float fMinTime, float fMaxTime, int nMinTest, int nMaxTest) {
        m_value = value;
        m_fWeight = fWeight;
        m_fWeightEnd = fWeightEnd;
        m_fMinTime = fMinTime;
        m_fMaxTime = fMaxTime;
        m_nMinTest = nMinTest;
        m_nMaxTest = nMaxTest;
    }
};

}  // namespace Vask
