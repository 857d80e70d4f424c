#include "src/presentation/EffectHelper.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "src/presentation/MovEffect.h"

VINTREL_COMPONENT(EffectHelper)

void EffectHelper::OnCreate() {
    m_effect = GetComponent<engine::ParticleSystem>();
    if (m_effect) m_effect->Stop();
    HideMarkers();
}

void EffectHelper::SetUp() {
    engine::Transform& transform = GetTransform();
    transform.SetLocalScale(transform.GetLocalScale() * m_scale);
    m_movementFactor = m_vMovementFactor.x;
    m_movementFactorAcc = m_vMovementFactor.y;
    for (EffectTrigger& trigger : m_triggers) trigger.SetUp();
    for (EffectSoundTrigger& sound : m_soundTriggers) sound.SetUp();
}

void EffectHelper::Stop() {
    m_effect = GetComponent<engine::ParticleSystem>();
    m_started = m_running = m_triggered = m_endTriggered = false;
    m_timer = m_movementTimer = 0;
    m_movementFactor = m_vMovementFactor.x;
    m_movementFactorAcc = m_vMovementFactor.y;
    if (m_effect) {
        m_effect->Stop();
        m_effect->Clear();
    }
    for (EffectTrigger& trigger : m_triggers) trigger.ResetTrigger();
    for (EffectSoundTrigger& sound : m_soundTriggers) sound.ResetTrigger();
    HideMarkers();
}

bool EffectHelper::OnUpdate(MovEffect& owned, float dt) {
    if (!m_started) {
        const bool due = m_startType == START::Time ? owned.m_time >= m_startTime : m_triggered && m_timer >= m_stateTime;
        if (due) {
            if (m_startType == START::Trigger) m_triggered = false;
            Begin();
        }
    }
    bool done = false;
    if (m_running) {
        Advance(dt);
        RunningTriggerPass(owned);
        RunningSoundPass();
        if (EndCheck()) EndPass(owned, dt);
    } else {
        if (m_triggered) m_timer += dt;  // counts down m_stateTime
        done = true;
    }
    return m_started && done && !EffectLive();
}

void EffectHelper::SetFromToPos(const glm::vec3& fromPos, const glm::vec3& toPos) {
    m_fromPos = fromPos;
    m_toPos = toPos;
}

bool EffectHelper::GetPositionFromLoc(glm::vec3& fromPos, glm::vec3& toPos) const {
    switch (m_from) {
        case loc::FromPos:
        case loc::Invalid: fromPos = m_fromPos; break;
        case loc::ToPos: fromPos = m_toPos; break;
        default: fromPos = glm::vec3(0); break;
    }
    switch (m_to) {
        case loc::FromPos: toPos = m_fromPos; break;
        case loc::ToPos:
        case loc::Invalid: toPos = m_toPos; break;
        default: toPos = glm::vec3(0); break;
    }
    return true;
}

void EffectHelper::Begin() {
    GetObject().SetActive(true);
    if (!m_effect) m_effect = GetComponent<engine::ParticleSystem>();
    if (m_effect) m_effect->Play();
    m_started = m_running = true;
    m_timer = m_movementTimer = 0;
}

void EffectHelper::Advance(float dt) {
    m_timer += dt;
    m_movementTimer += dt * m_movementFactor;
    m_movementFactor += dt * m_movementFactorAcc;
    glm::vec3 from;
    glm::vec3 to;
    GetPositionFromLoc(from, to);
    const float t = std::clamp(m_movementTimer, 0.0f, 1.0f);
    GetTransform().SetPosition(from + (to - from) * t);
}

void EffectHelper::RunningTriggerPass(MovEffect& owned) {
    for (EffectTrigger& trigger : m_triggers) {
        if (trigger.m_triggered || trigger.m_effectTriggered || !trigger.m_startEffect) continue;
        const bool due = (trigger.m_nTriggerType == TRIGGER::Time && m_timer >= trigger.m_val) ||
                         (trigger.m_nTriggerType == TRIGGER::Move && m_movementTimer >= trigger.m_val);
        if (due) Fire(trigger, owned, false);
    }
}

void EffectHelper::RunningSoundPass() {
    for (EffectSoundTrigger& sound : m_soundTriggers) {
        if (sound.m_bSoundTriggered || !sound.m_startEffect) continue;
        if ((sound.m_nTriggerType == TRIGGER::Time && m_timer >= sound.m_val) ||
            (sound.m_nTriggerType == TRIGGER::Move && m_movementTimer >= sound.m_val))
            sound.m_bSoundTriggered = true;
    }
}

bool EffectHelper::EndCheck() {
    if (!EffectLive()) m_running = false;  // nothing left to stop
    if (m_endType == END::Time && m_timer >= m_endTime) {
        StopEmitting();
        m_running = false;
    }
    if (m_endType == END::Trigger && m_endTriggered) {
        m_endTriggered = false;
        StopEmitting();
        m_running = false;
    }
    if (m_endType == END::Move && m_movementTimer >= 1.0f) {
        StopEmitting();
        m_running = false;
    }
    return !m_running;
}

void EffectHelper::EndPass(MovEffect& owned, float dt) {
    for (EffectSoundTrigger& sound : m_soundTriggers) {
        if (sound.m_bSoundTriggered) continue;
        if (sound.m_nTriggerType == TRIGGER::End ||
            (sound.m_nTriggerType == TRIGGER::Time && sound.m_startEffect && m_timer >= sound.m_val))
            sound.m_bSoundTriggered = true;
    }
    for (EffectTrigger& trigger : m_triggers) {
        if (trigger.m_triggered || trigger.m_effectTriggered) continue;
        if (trigger.m_nTriggerType == TRIGGER::End) {
            trigger.m_effectTriggered = true;
            Fire(trigger, owned, !trigger.m_startEffect);
            continue;
        }
        if (!trigger.m_startEffect) continue;
        // A threshold this frame reached (it was not passed before the frame).
        const float value = trigger.m_nTriggerType == TRIGGER::Time ? m_timer : m_movementTimer;
        if (value - dt <= trigger.m_val) {
            trigger.m_effectTriggered = true;
            Fire(trigger, owned, false);
        }
    }
}

void EffectHelper::Fire(EffectTrigger& trigger, MovEffect& owned, bool stop) {
    if (EffectHelper* target = owned.GetEffectHelperByName(trigger.m_effectName)) {
        if (stop) {
            target->m_endTriggered = true;
        } else {
            target->m_triggered = true;
            target->m_timer = 0;
            if (trigger.m_inheritMovement) {
                target->m_startMarker = m_startMarker;
                target->m_endMarker = m_endMarker;
            }
        }
    }
    if (trigger.m_effectID >= 0) {
        trigger.m_triggered = true;
        owned.m_activatedTriggers.push_back(trigger);
        m_triggered = true;
    }
}

bool EffectHelper::EffectLive() const { return m_effect && (m_effect->IsAlive() || m_effect->IsPlaying()); }

void EffectHelper::StopEmitting() {
    if (m_effect) m_effect->Stop();
}

void EffectHelper::HideMarkers() {
    if (m_endMarker) m_endMarker->GetObject().SetActive(false);
    if (m_startMarker) m_startMarker->GetObject().SetActive(false);
}
