#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "src/presentation/SkelAnimInfos.h"

namespace Tamprig {

/// The game's layer over one skeletal character: starts animations by name (possibly a
/// numbered variant) at their own speed, freezes and unfreezes the character, knows whether a
/// one-shot animation is still running, and keeps the initial colour and scale.
class SkelHelper : public engine::Component {
public:
    using TrackEntry = engine::skeletal::TrackEntry;
    using EventKey = engine::skeletal::EventKey;
    using ListenerId = engine::skeletal::AnimationState::ListenerId;

    engine::Ref<engine::SkeletonAnimation> m_skel;
    std::vector<SkelAnimInfos> m_skelAnimInfos;
    bool m_disableWhenOutside = true;
    bool m_isOutSideCamera = false;
    bool m_isAnimationRunning = false;
    bool m_isAnimationPlayedOnce = false;
    glm::vec4 m_color{1.0f};
    glm::vec4 m_orgColor{1.0f};
    glm::vec3 m_orgScale{1.0f};
    bool m_freeze = false;
    float m_timeScalerLastest = 0.0f;
    engine::Ref<engine::Transform> m_transform;
    VINTREL_FIELDS(SkelHelper, m_skel, m_skelAnimInfos, m_disableWhenOutside)

    bool IsOutSideCamera() const { return m_isOutSideCamera; }
    bool IsAnimationRunning() const { return m_isAnimationRunning; }
    bool IsAnimationPlayedOnce() const { return m_isAnimationPlayedOnce; }
    engine::SkeletonAnimation* GetSkel() const { return m_skel.Get(); }

    /// Starts `animationName` (or one of its numbered variants) at its own speed; nothing
    /// before the character's animation state exists.
    void SetAnimation(int trackIndex, std::string_view animationName, bool loop);
    /// Queues an animation after `delay`; no variant and no speed change.
    void AddAnimation(int trackIndex, std::string_view animationName, bool loop, float delay);
    const SkelAnimInfos* GetAnimInfo(std::string_view anim) const;
    float GetAnimTimeScaler(std::string_view anim) const;
    void OnFreeze();
    void OnUnFreeze();

    /// Completion listener: a one-shot entry that ends clears the running flag.
    void HandleEnd(const TrackEntry& entry);
    void HandleEvent(const TrackEntry& entry, const EventKey& e) { (void)entry, (void)e; }
    /// Listeners on the runtime's notifications; the id removes them again (0 when there is no state).
    ListenerId AddHandleEventListener(engine::skeletal::AnimationState::EventListener fn);
    void RemoveHandleEventListener(ListenerId id);
    ListenerId AddHandleEndListener(engine::skeletal::AnimationState::CompleteListener fn);
    void RemoveHandleEndListener(ListenerId id);

    void SetColor(const glm::vec4& c);
    const glm::vec4& GetColor() const { return m_color; }
    const glm::vec4& GetOrgColor() const { return m_orgColor; }
    void ResetColor();
    void SetScale(const glm::vec3& vScale);
    const glm::vec3& GetOrgScale() const { return m_orgScale; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    std::string ChooseVariant(std::string_view animationName, const SkelAnimInfos& info);
    engine::skeletal::AnimationState* State() const;

    ListenerId m_endListener = 0;
};

}  // namespace Tamprig
