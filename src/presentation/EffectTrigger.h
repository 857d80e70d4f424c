#pragma once

#include <string>

#include "engine/assets/Fields.h"
#include "src/presentation/EffectTypes.h"

/// A moment in a movement effect member's run at which another member is started (or, for an
/// End trigger, optionally told to end), and which may be reported to the effect's owner.
struct EffectTrigger {
    EffectTypes::TRIGGER m_nTriggerType = EffectTypes::TRIGGER::Time;
    /// Seconds (Time) or movement position, 0..1 along the line (Move).
    float m_val = 0;
    /// Reported to the owner when ≥ 0.
    int m_effectID = 0;
    /// The member it acts on.
    std::string m_effectName;
    /// Hands this member's start and end markers to the target.
    bool m_inheritMovement = false;
    /// Ends its target instead of starting it (End triggers only).
    bool m_stopEffect = false;
    /// Derived at set-up: not m_stopEffect.
    bool m_startEffect = true;
    /// Fired and reported.
    bool m_triggered = false;
    /// Fired in the pass at the end of its member's run.
    bool m_effectTriggered = false;
    VINTREL_FIELDS(EffectTrigger, m_nTriggerType, m_val, m_effectID, m_effectName, m_inheritMovement, m_stopEffect)

    /// Derives m_startEffect; an End trigger gets m_val 0 and m_effectID −1 (never reported).
    void SetUp();
    void ResetTrigger();
};
