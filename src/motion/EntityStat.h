#pragma once

#include <random>

#include "engine/assets/Fields.h"

/// A float value kept between a minimum and a maximum (health, energy, ...).
///
/// - Add and Minus clamp; Init, Reset and the sum do not (Reset(2) may leave it above the maximum).
class EntityStat {
public:
    float m_fMinValue = 0;
    float m_fMaxValue = 0;
    float m_fCurrValue = 0;
    VINTREL_FIELDS(EntityStat, m_fMinValue, m_fMaxValue, m_fCurrValue)

    EntityStat() = default;
    EntityStat(float fMin, float fMax, float fCurr);

    void Init(float fMin, float fMax, float fCurr);
    /// Current := maximum × fPercent, not clamped.
    void Reset(float fPercent);
    /// Field by field sum.
    EntityStat operator+(const EntityStat& other) const;
    void Clamp();
    /// Floors all three fields.
    void FloorValue();
    void Add(float fValue);
    void Minus(float fValue);
    bool IsReachMax() const;
    /// At the minimum and not above 0: false for a stat whose minimum is positive.
    bool IsReachMin() const;
    /// Uniform between minimum and maximum, both included.
    float RandomValue(std::mt19937& rng) const;
};
