#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/render/KeyedCurve.h"
#include "engine/render/MinMaxColor.h"
#include "engine/render/MinMaxFloat.h"
#include "engine/render/Particle.h"
#include "engine/render/ParticleBurst.h"
#include "engine/render/ParticleRandom.h"
#include "engine/render/ParticleShape.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Emits and simulates sprite particles on the CPU, every frame in OnLateUpdate with the
/// scaled frame time (a Play during OnUpdate emits in the same frame). Renderers read
/// GetParticles(), IsWorldSpace(), GetSprite() and the sorting fields.
///
/// States:
/// - Emitting: from Play until Stop, or until a non-looping system passes its duration
///   (m_startDelay counts before the first loop only).
/// - Playing: from Play until the system has stopped emitting AND has no live particles
///   left. A stopped system keeps playing while its particles fade out and stops playing in
///   the update where the last one dies.
/// - Alive: has live particles (with children: or any child system has).
/// Play on an emitting system changes nothing; Play on a stopped one (even while its last
/// particles fade) starts a new run of the duration. Clear removes the live particles and
/// leaves emission as it is. Calls "with children" reach every ParticleSystem under the
/// object, inactive ones included (they simulate once active).
///
/// Simulation space: World particles keep where they were born when the emitter moves and
/// start with the transform's rotation applied to their velocity; Local particles live in
/// the system's local space and move with it (gravity is turned into that space).
class ParticleSystem : public Component {
public:
    enum class StopBehavior {
        StopEmitting,          // live particles fade out
        StopEmittingAndClear,  // live particles go at once
    };
    enum class SimulationSpace { Local, World };

    static constexpr glm::vec3 GRAVITY{0.0f, -9.81f, 0.0f};

    // ---- main ------------------------------------------------------------------------
    /// Seconds of one run (one loop when looping).
    float m_duration = 5.0f;
    bool m_looping = true;
    float m_startDelay = 0.0f;
    /// Plays when first enabled.
    bool m_playOnAwake = true;
    int m_maxParticles = 1000;
    MinMaxFloat m_startLifetime{5.0f};
    MinMaxFloat m_startSpeed{5.0f};
    MinMaxFloat m_startSize{1.0f};
    /// Degrees.
    MinMaxFloat m_startRotation{0.0f};
    MinMaxColor m_startColor;
    /// Multiplies GRAVITY.
    float m_gravityModifier = 0.0f;
    SimulationSpace m_simulationSpace = SimulationSpace::Local;
    /// Auto: the seed is drawn from World::GetRandom() when the component is created (a world
    /// seed makes runs repeatable). Otherwise every run starts from m_randomSeed.
    std::uint32_t m_randomSeed = 0;
    bool m_useAutoRandomSeed = true;

    // ---- emission and shape ------------------------------------------------------------
    /// Particles per second while emitting.
    float m_rateOverTime = 10.0f;
    std::vector<ParticleBurst> m_bursts;
    ParticleShape m_shape;

    // ---- over lifetime (empty: off) ----------------------------------------------------
    /// Multiplies the start colour.
    ColorGradient m_colorOverLifetime;
    /// Multiplies the start size.
    FloatCurve m_sizeOverLifetime;

    // ---- renderer ----------------------------------------------------------------------
    SpritePtr m_sprite;
    std::string m_sortingLayerName = "Default";
    int m_sortingOrder = 0;

    VINTREL_FIELDS(ParticleSystem, m_duration, m_looping, m_startDelay, m_playOnAwake, m_maxParticles, m_startLifetime,
                   m_startSpeed, m_startSize, m_startRotation, m_startColor, m_gravityModifier, m_simulationSpace, m_randomSeed,
                   m_useAutoRandomSeed, m_rateOverTime, m_bursts, m_shape, m_colorOverLifetime, m_sizeOverLifetime, m_sprite,
                   m_sortingLayerName, m_sortingOrder)

    void Play(bool with_children = true);
    void Stop(bool with_children = true, StopBehavior behavior = StopBehavior::StopEmitting);
    void Clear(bool with_children = true);
    /// Emits `count` particles now from the current pose (up to m_maxParticles), playing or not.
    void Emit(int count);
    /// Advances the system by `dt` seconds now, as a frame's update does.
    void Simulate(float dt);

    bool IsPlaying(bool with_children = false) const;
    /// Has live particles. Hides Object::IsAlive (destroyed or not); ask that through an
    /// Object reference or a Ref.
    bool IsAlive(bool with_children = true) const;
    bool IsEmitting() const { return m_emitting; }
    /// Seconds into the current loop (the start delay not counted).
    float GetTime() const { return m_time; }

    std::size_t GetParticleCount() const { return m_particles.size(); }
    std::span<const Particle> GetParticles() const { return m_particles; }
    bool IsWorldSpace() const { return m_simulationSpace == SimulationSpace::World; }
    const SpritePtr& GetSprite() const { return m_sprite; }
    const std::string& GetSortingLayerName() const { return m_sortingLayerName; }
    int GetSortingOrder() const { return m_sortingOrder; }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnLateUpdate() override;

private:
    void PlaySelf();
    void StopSelf(StopBehavior behavior);
    void ClearSelf();
    void UpdateParticles(float dt);
    /// Emission over [m_time, m_time + dt) of the current loop, wrapping or ending at the duration.
    void AdvanceEmission(float dt);
    /// Bursts due in [from, to) of a loop.
    int CountBursts(float from, float to);
    void EmitAtPose(int count, const glm::mat4& local_to_world);
    void EndPlayingWhenDone();

    std::vector<Particle> m_particles;
    ParticleRandom m_random;
    float m_time = 0.0f;
    float m_delayLeft = 0.0f;
    float m_rateCarry = 0.0f;  // fractional particles owed by the rate
    bool m_playing = false;
    bool m_emitting = false;
    bool m_awakeHandled = false;
};

template <>
struct EnumNames<ParticleSystem::SimulationSpace> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<ParticleSystem::SimulationSpace, std::string_view>> Get() {
        static constexpr std::pair<ParticleSystem::SimulationSpace, std::string_view> names[] = {
            {ParticleSystem::SimulationSpace::Local, "Local"}, {ParticleSystem::SimulationSpace::World, "World"}};
        return names;
    }
};

}  // namespace engine
