#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Guards against a zero duration looping forever within one frame.
constexpr float MIN_DURATION = 0.001f;
constexpr float MIN_LIFETIME = 0.0001f;
constexpr float MIN_BURST_INTERVAL = 0.0001f;

// Every system on the object and below it, inactive ones included, without allocating.
template <class F>
bool AnySystemBelow(const SceneObject& root, F&& test) {
    bool found = false;
    root.VisitAll(true, [&](const SceneObject& object) {
        for (const auto& component : object.GetAllComponents()) {
            const auto* system = dynamic_cast<const ParticleSystem*>(component.get());
            if (system && component->IsAlive() && test(*system)) {
                found = true;
                return false;
            }
        }
        return true;
    });
    return found;
}

template <class F>
void ForEachSystemBelow(const SceneObject& root, F&& apply) {
    root.VisitAll(true, [&](const SceneObject& object) {
        for (const auto& component : object.GetAllComponents())
            if (auto* system = dynamic_cast<ParticleSystem*>(component.get()); system && component->IsAlive()) apply(*system);
        return true;
    });
}

}  // namespace

void ParticleSystem::Play(bool with_children) {
    if (with_children) ForEachSystemBelow(GetObject(), [](ParticleSystem& system) { system.PlaySelf(); });
    else PlaySelf();
}

void ParticleSystem::Stop(bool with_children, StopBehavior behavior) {
    if (with_children) ForEachSystemBelow(GetObject(), [behavior](ParticleSystem& system) { system.StopSelf(behavior); });
    else StopSelf(behavior);
}

void ParticleSystem::Clear(bool with_children) {
    if (with_children) ForEachSystemBelow(GetObject(), [](ParticleSystem& system) { system.ClearSelf(); });
    else ClearSelf();
}

bool ParticleSystem::IsPlaying(bool with_children) const {
    if (m_playing) return true;
    return with_children && AnySystemBelow(GetObject(), [](const ParticleSystem& s) { return s.m_playing; });
}

bool ParticleSystem::IsAlive(bool with_children) const {
    if (!m_particles.empty()) return true;
    return with_children && AnySystemBelow(GetObject(), [](const ParticleSystem& s) { return !s.m_particles.empty(); });
}

void ParticleSystem::Emit(int count) { EmitAtPose(count, GetTransform().GetLocalToWorld()); }

void ParticleSystem::Simulate(float dt) {
    if (dt > 0.0f) {
        // Only when the cap was raised at run time; the steady state never allocates.
        if (m_particles.capacity() < static_cast<std::size_t>(std::max(m_maxParticles, 0)))
            m_particles.reserve(static_cast<std::size_t>(m_maxParticles));
        UpdateParticles(dt);
        if (m_emitting) AdvanceEmission(dt);
    }
    EndPlayingWhenDone();
}

void ParticleSystem::OnCreate() {
    if (m_useAutoRandomSeed) m_randomSeed = static_cast<std::uint32_t>(GetWorld().GetRandom()());
    m_random.Seed(m_randomSeed);
    m_particles.reserve(static_cast<std::size_t>(std::max(m_maxParticles, 0)));
}

void ParticleSystem::OnEnable() {
    if (m_awakeHandled) return;
    m_awakeHandled = true;
    if (m_playOnAwake) PlaySelf();
}

void ParticleSystem::OnLateUpdate() { Simulate(GetWorld().GetTime().DeltaTime()); }

void ParticleSystem::PlaySelf() {
    if (m_emitting) return;
    m_playing = true;
    m_emitting = true;
    m_time = 0.0f;
    m_delayLeft = std::max(m_startDelay, 0.0f);
    m_rateCarry = 0.0f;
    if (!m_useAutoRandomSeed) m_random.Seed(m_randomSeed);
}

void ParticleSystem::StopSelf(StopBehavior behavior) {
    m_emitting = false;
    if (behavior == StopBehavior::StopEmittingAndClear) m_particles.clear();
    EndPlayingWhenDone();
}

void ParticleSystem::ClearSelf() {
    m_particles.clear();
    EndPlayingWhenDone();
}

void ParticleSystem::EndPlayingWhenDone() {
    if (!m_emitting && m_particles.empty()) m_playing = false;
}

void ParticleSystem::UpdateParticles(float dt) {
    if (m_particles.empty()) return;
    glm::vec3 gravity = GRAVITY * m_gravityModifier;
    if (!IsWorldSpace() && m_gravityModifier != 0.0f) gravity = glm::mat3(GetTransform().GetWorldToLocal()) * gravity;
    const glm::vec3 dv = gravity * dt;

    const bool color_over_life = !m_colorOverLifetime.IsEmpty();
    const bool size_over_life = !m_sizeOverLifetime.IsEmpty();

    Particle* particles = m_particles.data();
    std::size_t count = m_particles.size();
    for (std::size_t i = 0; i < count;) {
        Particle& p = particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            p = particles[--count];
            continue;
        }
        p.velocity += dv;
        p.position += p.velocity * dt;
        const float life = p.age / p.lifetime;
        if (color_over_life) p.color = p.startColor * m_colorOverLifetime.Evaluate(life);
        if (size_over_life) p.size = p.startSize * m_sizeOverLifetime.Evaluate(life);
        ++i;
    }
    m_particles.resize(count);  // only shrinks
}

void ParticleSystem::AdvanceEmission(float dt) {
    float left = dt;
    if (m_delayLeft > 0.0f) {
        const float waited = std::min(m_delayLeft, left);
        m_delayLeft -= waited;
        left -= waited;
        if (m_delayLeft > 0.0f) return;
    }
    const float duration = std::max(m_duration, MIN_DURATION);
    int due = 0;
    while (left > 0.0f && m_emitting) {
        const float to_end = duration - m_time;
        if (left < to_end) {
            due += CountBursts(m_time, m_time + left);
            m_rateCarry += m_rateOverTime * left;
            m_time += left;
            break;
        }
        due += CountBursts(m_time, duration);
        m_rateCarry += m_rateOverTime * to_end;
        left -= to_end;
        if (m_looping) {
            m_time = 0.0f;
        } else {
            m_time = duration;
            m_emitting = false;
        }
    }
    const float from_rate = std::floor(m_rateCarry);
    m_rateCarry -= from_rate;
    due += static_cast<int>(std::min(from_rate, static_cast<float>(std::max(m_maxParticles, 0))));
    EmitAtPose(due, GetTransform().GetLocalToWorld());
}

int ParticleSystem::CountBursts(float from, float to) {
    // Firing k of a burst is due at its m_time + k * m_interval. Windows are half open and
    // each starts where the last ended, so a firing on a frame boundary counts exactly once.
    const int cap = std::max(m_maxParticles, 0);
    int due = 0;
    for (const ParticleBurst& burst : m_bursts) {
        const float interval = std::max(burst.m_interval, MIN_BURST_INTERVAL);
        const int first = static_cast<int>(std::max(0.0f, std::ceil((from - burst.m_time) / interval)));
        int end = static_cast<int>(std::max(0.0f, std::ceil((to - burst.m_time) / interval)));
        if (burst.m_cycles > 0) end = std::min(end, burst.m_cycles);
        for (int k = first; k < end && due < cap; ++k) due += static_cast<int>(std::lround(burst.m_count.Lerp(m_random.Value())));
    }
    return std::min(due, cap);
}

void ParticleSystem::EmitAtPose(int count, const glm::mat4& local_to_world) {
    const std::size_t cap = static_cast<std::size_t>(std::max(m_maxParticles, 0));
    if (count <= 0 || m_particles.size() >= cap) return;
    const std::size_t n = std::min(static_cast<std::size_t>(count), cap - m_particles.size());
    const bool world = IsWorldSpace();
    const glm::mat3 turn = world ? glm::mat3_cast(GetTransform().GetRotation()) : glm::mat3(1.0f);
    for (std::size_t i = 0; i < n; ++i) {
        const ParticleShape::Sample at = m_shape.Draw(m_random);
        Particle p;
        p.lifetime = std::max(m_startLifetime.Lerp(m_random.Value()), MIN_LIFETIME);
        const float speed = m_startSpeed.Lerp(m_random.Value());
        p.startSize = m_startSize.Lerp(m_random.Value());
        p.rotation = m_startRotation.Lerp(m_random.Value());
        p.startColor = m_startColor.Lerp(m_random.Value());
        p.position = world ? glm::vec3(local_to_world * glm::vec4(at.position, 1.0f)) : at.position;
        p.velocity = turn * (at.direction * speed);
        p.color = p.startColor * m_colorOverLifetime.Evaluate(0.0f);
        p.size = p.startSize * m_sizeOverLifetime.Evaluate(0.0f);
        m_particles.push_back(p);
    }
}

}  // namespace engine

VINTREL_COMPONENT(engine::ParticleSystem)
