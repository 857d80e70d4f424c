#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/physics2d/RigidBody2D.h"
#include "src/game/PileEntity.h"

namespace Tamprig {

class CombineEffect;
class TamprigAnimation;

/// The player's driving machine: travels from pile to pile, leans while it travels, sits on
/// the current pile's seat while it is driven, and plays the endings (drive off to the right on
/// a win, tip back on a failed drive, flung away by physics on an Over).
///
/// The body part m_rgBody is kinematic (moved by code) except after an Over, when physics
/// takes it. Its local z angle shows the pose: 90 at work.
class TamprigHandler : public engine::Component {
public:
    /// The tilting part.
    engine::Ref<engine::Transform> m_holder;
    /// The body part.
    engine::Ref<engine::RigidBody2D> m_rgBody;
    /// The pile being travelled to or sat on; none while an ending plays.
    engine::Ref<PileEntity> m_pileTarget;
    /// Travelling to m_pileTarget (not yet arrived).
    bool m_isMoving = false;
    glm::vec3 m_posVel{0.0f};
    glm::vec3 m_angleVel{0.0f};
    /// Working animation; enabled while driving.
    engine::Ref<TamprigAnimation> m_topAnim;
    engine::Ref<CombineEffect> m_finishDrillEffect;
    /// Rest local position of the body part, taken at SetUp.
    glm::vec3 m_rbOrgPos{0.0f};
    /// Distance to the seat when the trip began.
    float m_moveDistance = 0.0f;
    VINTREL_FIELDS(TamprigHandler, m_holder, m_rgBody, m_topAnim, m_finishDrillEffect)

    /// Once at level start: body kinematic, its rest position taken.
    void SetUp();
    /// Sends the machine to a pile (stopping any ending); `reset` puts it on the seat at once.
    void SetTarget(PileEntity* pileTarget, bool reset);
    void PlayAnim();
    void StopAnim();
    bool IsMoving() const { return m_isMoving; }
    /// Has a target and has arrived at it.
    bool CanStart() const;
    /// Drives off to the right, then deactivates.
    void Win();
    /// Tips back (or, on Over, is flung away and deactivates once fallen below y -10).
    void Lose(PileEntity::Result r);
    /// Lets go of the pile after a good drive and leans back.
    void DriveDone();
    /// Restarts the finish-drill burst at the target pile.
    void PlayScrewedSussessEffect();

protected:
    void OnUpdate() override;

private:
    void EasePose();
    void UpdateSeated(const glm::vec3& seat, const glm::vec3& rotation, float dt);
    void UpdateTravel(const glm::vec3& seat, const glm::vec3& rotation, float dt);
    /// Smooths the machine's world angles toward `rotation`.
    void TurnToward(const glm::vec3& rotation, float dt);
    void ReportArrival();
    engine::Routine WinRoutine();
    engine::Routine FallRoutine();
    /// Eases the body's pose to `angles` and holds it there.
    engine::Routine PoseRoutine(glm::vec3 angles);
};

}  // namespace Tamprig
