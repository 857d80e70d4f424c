#pragma once

#include <array>
#include <span>
#include <string_view>
#include <utility>

#include <glm/vec3.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "src/game/TransfromMovHelper.h"

namespace Tamprig {

class CombineEffect;
class GroundCrack;

/// One pile of a level. The root stays put; the holder child carries the picture and the four
/// judgement markers and sinks while the player drives. A marker below height 0 in the root's
/// local frame has gone into the ground.
///
/// Level types specialise piles through GetSpeed, DriveGood, DriveFail, OnActivated and
/// OnDeactivated.
class PileEntity : public engine::Component {
public:
    /// Drive judgement.
    enum class Result : int { Failed = 0, Good = 1, Great = 2, Perfect = 3, Over = 4, Count = 5 };

    /// Base sinking speed, units per second.
    static constexpr float DRIVE_SPEED = 0.6f;
    /// Overall speed multiplier.
    static constexpr float DRIVE_SPEED_ADJUST = 0.75f;
    /// How much m_speedFactor can add, in multiples of DRIVE_SPEED.
    static constexpr float MAX_SPEED_FACTOR = 5.0f;
    /// The Perfect band reaches this far below ground (units, negative).
    static constexpr float PERFECT_DEPTH = -0.05f;

    engine::Ref<engine::Transform> m_holder;
    /// The machine's seat on the pile.
    engine::Ref<engine::Transform> m_tamprigMarker;
    engine::Ref<engine::Transform> m_failMarker;
    engine::Ref<engine::Transform> m_goodMarker;
    engine::Ref<engine::Transform> m_greatMarker;
    engine::Ref<engine::Transform> m_perfectMarker;
    engine::Ref<engine::SpriteRenderer> m_spriteRenderer;
    engine::Ref<engine::SpriteMask> m_maskSprite;
    /// Optional dust while the pile sinks.
    engine::Ref<CombineEffect> m_dustEffect;
    /// 1 sinks fastest, 0 slowest; also scales the level shake.
    float m_speedFactor = 1.0f;
    /// The camera view framing this pile.
    TransfromMovHelper::View m_view;
    /// Found among the children at set-up.
    engine::Ref<GroundCrack> m_groundHole;
    /// Shown when the drive fails.
    engine::Ref<engine::SceneObject> m_pileCrack;
    /// Hidden until its turn, then slides in from the right.
    bool m_hideWhenStart = false;
    /// Rest local position, taken at set-up.
    glm::vec3 m_orgPos{0.0f};
    VINTREL_FIELDS(PileEntity, m_holder, m_tamprigMarker, m_failMarker, m_goodMarker, m_greatMarker, m_perfectMarker,
                   m_spriteRenderer, m_maskSprite, m_dustEffect, m_speedFactor, m_view, m_pileCrack, m_hideWhenStart)

    /// Once, by the level's set-up, with the pile's index in the level.
    void SetUp(int id);
    /// The entrance when the pile becomes the current one.
    void StartMoveIn();
    /// At its rest position (not sliding in).
    bool CanStart() const;
    /// One frame of driving; false once the pile has gone Over.
    bool OnDrivePile();
    /// Stops the dust and judges the depth reached.
    Result OnDrivePileEnd();
    Result GetResult() const;
    /// Heights of the fail, good, great and perfect markers in the root's frame (what the
    /// judgement reads); a missing marker reads 0.
    std::array<float, 4> GetMarkerHeights() const;
    /// Units per second the holder sinks while driven. Public so a run's trace can show it.
    virtual float GetSpeed() const;

    virtual void DriveGood() {}
    virtual void DriveFail() {}
    virtual void OnActivated() {}
    virtual void OnDeactivated() {}

    /// World position of the machine's seat.
    glm::vec3 GetHeadPos() const;
    /// Midpoint of the seat and the perfect marker.
    glm::vec3 GetCenterPilePos() const;
    /// The point the pile's perfect depth reaches below its root.
    glm::vec3 GetUnderPerfectPos() const;

    /// Shows the pile's crack.
    void Fail();
    /// Hides the ground hole (the whole ground has cracked).
    void OnGroundCrack();
    /// Shows the ground hole again and hides the crack.
    void OnRevive();
    /// Puts the holder back up: the pile stands undriven.
    void Revive();

private:
    engine::Routine MoveIn();
};

}  // namespace Tamprig

template <>
struct engine::EnumNames<Tamprig::PileEntity::Result> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<Tamprig::PileEntity::Result, std::string_view>> Get() {
        using R = Tamprig::PileEntity::Result;
        static constexpr std::pair<R, std::string_view> names[] = {{R::Failed, "Failed"}, {R::Good, "Good"},
                                                                   {R::Great, "Great"},   {R::Perfect, "Perfect"},
                                                                   {R::Over, "Over"},     {R::Count, "Count"}};
        return names;
    }
};
