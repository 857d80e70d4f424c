#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"

namespace Bench {

/// Plays the peer scene of the windowed benchmark: a finger that holds on one pile, lets go
/// and moves on to the next, the pile sinking and the stage shaking while it is held, the
/// machine and the dust following the pile in turn. The same work the other engines' scene
/// does, so their frame costs compare.
class PeerSceneDriver : public engine::Component {
public:
    /// Seconds the finger holds, then rests, on each pile.
    static constexpr float HOLD_SECONDS = 1.0f;
    static constexpr float RELEASE_SECONDS = 0.25f;
    /// Units a second a held pile sinks (100 pixels a unit).
    static constexpr float SINK_SPEED = 2.7f;
    /// A pile's top stops this far above the ground line.
    static constexpr float STOP_ABOVE_GROUND = 0.1f;
    static constexpr float SHAKE_AMPLITUDE = 0.04f;
    /// Radians a second of the shake: sin(t x pi x 25).
    static constexpr float SHAKE_RATE = 3.14159265f * 25.0f;

    /// Everything that shakes (all but the caption).
    engine::Ref<engine::Transform> m_stage;
    /// Each pile's transform sits at its top centre.
    std::vector<engine::Ref<engine::Transform>> m_piles;
    engine::Ref<engine::Transform> m_machine;
    engine::Ref<engine::ParticleSystem> m_dust;
    /// The ground line's height in world units.
    float m_groundLine = 0.0f;
    VINTREL_FIELDS(PeerSceneDriver, m_stage, m_piles, m_machine, m_dust, m_groundLine)

    int GetCurrentPile() const { return m_current; }
    bool IsHolding() const { return m_holding; }

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    void Hold(float dt);
    void MoveToNextPile();
    void ResetPiles();
    void FollowCurrentPile();

    std::vector<glm::vec3> m_rest;
    int m_current = 0;
    bool m_holding = true;
    float m_phaseTime = 0.0f;
};

}  // namespace Bench
