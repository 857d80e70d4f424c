#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "src/presentation/EffectHelper.h"
#include "src/presentation/EffectTrigger.h"

/// A data-driven sequence of moving particle effects (a projectile from caster to target, then
/// an impact, ...). Its members fire one another by name; triggers that carry an effect ID are
/// reported to the owner, who can ask whether an ID has fired (to apply a hit at the impact).
///
/// - No frame step of its own: the owner calls OnUpdate(frame time) once a frame while it plays.
///   (It takes the frame time because the engine's own per-frame hook is the argument-free
///   OnUpdate, which this component leaves alone.)
/// - Play(delay) restarts it; it is finished once every member has run and its particles are
///   gone (a member that never starts keeps it from finishing). Stop finishes it at once and
///   deactivates its object.
/// - The children "StartPos", "EndPos" and "LookPos" are the default markers of its members.
class MovEffect : public engine::Component {
public:
    std::vector<engine::Ref<EffectHelper>> m_spellHelpers;
    /// Reported triggers, in firing order.
    std::vector<EffectTrigger> m_activatedTriggers;
    /// Seconds played since the delay ran out.
    float m_time = 0;
    bool m_paused = false;
    bool m_bFinished = false;
    bool m_bTriggered = false;
    int m_nHandle = 0;
    /// Seconds still to wait before playing.
    float m_fDelayTime = 0;
    bool TEST = false;
    bool m_immediate = false;
    engine::Ref<engine::Transform> m_startMarker;
    engine::Ref<engine::Transform> m_endMarker;
    engine::Ref<engine::Transform> m_lookAtMarker;
    VINTREL_FIELDS(MovEffect, m_spellHelpers, m_nHandle, TEST, m_immediate)

    void Play(float delayTimer);
    /// One frame of `dt` seconds; true when finished or paused (then nothing was done).
    bool OnUpdate(float dt);
    void Stop();
    void Pause() { m_paused = true; }
    void Resume() { m_paused = false; }
    bool IsPlaying() const { return !m_bFinished && !m_paused; }
    bool IsFinished() const { return m_bFinished; }
    bool IsTriggered() const { return m_bTriggered; }
    const std::vector<EffectTrigger>& GetActivatedTriggers() const { return m_activatedTriggers; }
    /// Whether a trigger with this ID was reported; `bRemove` takes the first such one off the list.
    bool IsTriggerActivated(int nIndex, bool bRemove);
    int GetHandle() const { return m_nHandle; }
    void SetHandle(int nHandle) { m_nHandle = nHandle; }
    void SetDelayTime(float fDelayTime) { m_fDelayTime = fDelayTime; }
    /// The first member named exactly so; none if there is none.
    EffectHelper* GetEffectHelperByName(const std::string& sName) const;
    EffectHelper* GetEffectHelperByIndex(int nIndex) const;
    /// The name of the effect's object.
    const std::string& Name() const { return GetName(); }
    void SetName(std::string name);
    bool IsImmediate() const { return m_immediate; }
    void SetImmediate(bool immediate) { m_immediate = immediate; }
    /// Deactivates every member's start and end marker objects.
    void HideTestNodes();
    void SetFromToPos(const glm::vec3& fromPos, const glm::vec3& toPos);
    void SetFromPos(const glm::vec3& pos);
    void SetToPos(const glm::vec3& pos);
    /// Destroys the effect's object, if there is an effect.
    static void Unload(MovEffect* effect);

protected:
    using engine::Component::OnUpdate;
    void OnCreate() override;
    void OnStart() override;

private:
    engine::Transform* ChildMarker(std::string_view name) const;
};
