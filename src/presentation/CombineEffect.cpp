#include "src/presentation/CombineEffect.h"

#include "engine/assets/ComponentRegistry.h"

namespace Tamprig {

namespace {

// The object's own systems and those of its active descendants, in hierarchy order. The
// group's own object counts even while it is switched off, as groups are authored inactive.
void CollectSystems(const engine::SceneObject& object, std::vector<engine::Ref<engine::ParticleSystem>>& out) {
    for (engine::ParticleSystem* system : object.GetComponents<engine::ParticleSystem>()) out.emplace_back(system);
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        const engine::SceneObject& child = object.GetChild(i);
        if (child.IsActiveSelf()) CollectSystems(child, out);
    }
}

}  // namespace

void CombineEffect::Play() {
    if (m_isPlaying) return;
    m_followObj.Reset();
    m_offsetPos = glm::vec3(0.0f);
    GetObject().SetActive(true);
    m_isPlaying = true;
    PlayAll();
}

void CombineEffect::Play(const glm::vec3& pos, engine::Transform* followObj) {
    if (m_isPlaying) return;
    m_followObj.Reset(followObj);
    m_offsetPos = pos;
    const glm::vec3 target = m_followObj ? m_followObj->GetPosition() + pos : pos;
    GetTransform().SetPosition(target);
    GetObject().SetActive(true);
    m_isPlaying = true;
    PlayAll();
    // Again after playing, so nothing the systems did on start leaves the group off the point.
    GetTransform().SetPosition(target);
}

void CombineEffect::Stop(bool reset) {
    if (!m_isPlaying && !reset) return;
    m_isPlaying = false;
    for (const auto& system : m_particles)
        if (system) system->Stop(true);
}

bool CombineEffect::IsAnyParticlePlaying() const {
    for (const auto& system : m_particles)
        if (system && system->IsPlaying(true)) return true;
    return false;
}

void CombineEffect::ResetMe() {
    m_followObj.Reset();
    m_isPlaying = false;
    for (const auto& system : m_particles)
        if (system) system->Clear(true);
    GetObject().SetActive(false);
}

bool CombineEffect::OnValidate() {
    if (!ValidationHelper::OnValidate()) return false;
    m_particles.clear();
    CollectSystems(GetObject(), m_particles);
    return true;
}

void CombineEffect::OnUpdate() {
    if (!IsAnyParticlePlaying()) {
        ResetMe();
        return;
    }
    if (m_followObj) GetTransform().SetPosition(m_followObj->GetPosition() + m_offsetPos);
}

void CombineEffect::PlayAll() {
    for (const auto& system : m_particles)
        if (system) system->Play(true);
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::CombineEffect)
