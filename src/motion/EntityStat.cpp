#include "src/motion/EntityStat.h"

#include <cmath>
#include <limits>

#include "src/motion/Math.h"

namespace {

// The smallest positive float: "reached" means equal up to the last representable step.
constexpr float EPSILON = std::numeric_limits<float>::denorm_min();

}  // namespace

EntityStat::EntityStat(float fMin, float fMax, float fCurr) { Init(fMin, fMax, fCurr); }

void EntityStat::Init(float fMin, float fMax, float fCurr) {
    m_fMinValue = fMin;
    m_fMaxValue = fMax;
    m_fCurrValue = fCurr;
}

void EntityStat::Reset(float fPercent) { m_fCurrValue = m_fMaxValue * fPercent; }

EntityStat EntityStat::operator+(const EntityStat& other) const {
    return EntityStat(m_fMinValue + other.m_fMinValue, m_fMaxValue + other.m_fMaxValue, m_fCurrValue + other.m_fCurrValue);
}

void EntityStat::Clamp() {
    if (m_fCurrValue < m_fMinValue) m_fCurrValue = m_fMinValue;
    else if (m_fCurrValue > m_fMaxValue) m_fCurrValue = m_fMaxValue;
}

void EntityStat::FloorValue() {
    m_fMinValue = std::floor(m_fMinValue);
    m_fMaxValue = std::floor(m_fMaxValue);
    m_fCurrValue = std::floor(m_fCurrValue);
}

void EntityStat::Add(float fValue) {
    m_fCurrValue += fValue;
    Clamp();
}

void EntityStat::Minus(float fValue) {
    m_fCurrValue -= fValue;
    Clamp();
}

bool EntityStat::IsReachMax() const { return m_fCurrValue >= m_fMaxValue - EPSILON; }

bool EntityStat::IsReachMin() const { return m_fCurrValue <= m_fMinValue + EPSILON && m_fCurrValue <= 0; }

float EntityStat::RandomValue(std::mt19937& rng) const {
    return m_fMinValue + (m_fMaxValue - m_fMinValue) * Vask::Math::Random01(rng);
}
