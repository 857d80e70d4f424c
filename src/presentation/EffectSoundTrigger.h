#pragma once

#include <string>

#include "engine/assets/Fields.h"
#include "src/presentation/EffectTypes.h"

/// A moment in a movement effect member's run at which a sound is due. It only marks the
/// moment (m_bSoundTriggered); whoever drives the effect plays m_soundEvent.
struct EffectSoundTrigger {
    EffectTypes::TRIGGER m_nTriggerType = EffectTypes::TRIGGER::Time;
    /// Seconds (Time) or movement position (Move).
    float m_val = 0;
    bool m_loop = false;
    /// True once set up.
    bool m_startEffect = false;
    std::string m_soundEvent;
    bool m_triggered = false;
    /// Its moment has come.
    bool m_bSoundTriggered = false;
    VINTREL_FIELDS(EffectSoundTrigger, m_nTriggerType, m_val, m_loop, m_soundEvent)

    void SetUp() { m_startEffect = true; }
    void ResetTrigger() {
        m_triggered = false;
        m_bSoundTriggered = false;
    }
};
