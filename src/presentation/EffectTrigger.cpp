#include "src/presentation/EffectTrigger.h"

namespace {

constexpr int NOT_REPORTED = -1;

}  // namespace

void EffectTrigger::SetUp() {
    m_triggered = false;
    m_startEffect = !m_stopEffect;
    if (m_nTriggerType == EffectTypes::TRIGGER::End) {
        m_val = 0;
        m_effectID = NOT_REPORTED;
    }
}

void EffectTrigger::ResetTrigger() {
    m_triggered = false;
    m_effectTriggered = false;
}
