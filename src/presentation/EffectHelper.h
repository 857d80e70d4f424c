#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "src/presentation/EffectSoundTrigger.h"
#include "src/presentation/EffectTrigger.h"
#include "src/presentation/EffectTypes.h"

class MovEffect;

/// One member of a movement effect: a particle system that starts at a time or when another
/// member triggers it, travels along the line between two stored points, fires its triggers
/// and ends after a time, on arrival, on request or when its particles die out.
///
/// - Driven only by its MovEffect's OnUpdate, which calls OnUpdate(owner, dt) once a frame.
/// - Lifecycle: waiting → running → ended (not running) → done (its particles are gone);
///   OnUpdate reports done from the frame after the run ended. Stop returns it to waiting.
/// - Movement: m_movementTimer grows by dt × speed each frame, the speed by dt × acceleration
///   after that; the position is the line at m_movementTimer clamped to [0, 1] (no easing).
class EffectHelper : public engine::Component, public EffectTypes {
public:
    std::string m_name;
    START m_startType = START::Time;
    /// Time start: the owner's m_time at which to start.
    float m_startTime = 0;
    END m_endType = END::Time;
    /// Time end: seconds of running after which to end.
    float m_endTime = 1;
    /// Multiplies the local scale once, at set-up.
    glm::vec3 m_scale{1, 1, 1};
    loc m_from = loc::Invalid;
    loc m_to = loc::Invalid;
    /// x: initial speed (lines per second); y: its acceleration per second.
    glm::vec2 m_vMovementFactor{1, 0};
    bool m_started = false;
    bool m_running = false;
    /// Triggered by a member, or reported one of its own triggers.
    bool m_triggered = false;
    bool m_endTriggered = false;
    /// Seconds since start (before it: since it was triggered).
    float m_timer = 0;
    /// Position along the line: 0 = from, 1 = to (may pass 1).
    float m_movementTimer = 0;
    float m_movementFactor = 1;
    float m_movementFactorAcc = 0;
    glm::vec3 m_fromPos{0};
    glm::vec3 m_toPos{0};
    float m_timeScaler = 1;
    /// Trigger start: seconds to wait after being triggered.
    float m_stateTime = 0;
    /// Hidden while playing and handed on by inheriting triggers; not used for positions.
    engine::Ref<engine::Transform> m_startMarker;
    engine::Ref<engine::Transform> m_endMarker;
    engine::Ref<engine::Transform> m_lookAtMarker;
    std::vector<EffectTrigger> m_triggers;
    std::vector<EffectSoundTrigger> m_soundTriggers;
    engine::Ref<engine::ParticleSystem> m_effect;
    float m_playerZOffest = 5;
    VINTREL_FIELDS(EffectHelper, m_name, m_startType, m_startTime, m_endType, m_endTime, m_scale, m_from, m_to, m_vMovementFactor,
                   m_timeScaler, m_stateTime, m_startMarker, m_endMarker, m_lookAtMarker, m_triggers, m_soundTriggers,
                   m_playerZOffest)

    /// Scales the object, takes the movement factors and sets up every trigger.
    void SetUp();
    /// Back to waiting: flags and timers cleared, the effect stopped and cleared, triggers reset,
    /// markers hidden.
    void Stop();
    /// One frame of `dt` seconds; true once the member ran and its particles are gone.
    bool OnUpdate(MovEffect& owned, float dt);

    void SetFromToPos(const glm::vec3& fromPos, const glm::vec3& toPos);
    void SetFromPos(const glm::vec3& pos) { m_fromPos = pos; }
    void SetToPos(const glm::vec3& pos) { m_toPos = pos; }
    /// The line's two ends chosen by m_from and m_to; always true.
    virtual bool GetPositionFromLoc(glm::vec3& fromPos, glm::vec3& toPos) const;

protected:
    using engine::Component::OnUpdate;
    void OnCreate() override;

private:
    void Begin();
    void Advance(float dt);
    void RunningTriggerPass(MovEffect& owned);
    void RunningSoundPass();
    /// True when the run ended this frame.
    bool EndCheck();
    void EndPass(MovEffect& owned, float dt);
    /// Starts (or, with `stop`, ends) the trigger's target, then reports the trigger when it
    /// carries an ID.
    void Fire(EffectTrigger& trigger, MovEffect& owned, bool stop);
    bool EffectLive() const;
    void StopEmitting();
    void HideMarkers();
};
