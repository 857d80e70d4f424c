#include "src/presentation/MovEffect.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

VINTREL_COMPONENT(MovEffect)

void MovEffect::OnCreate() {
    m_startMarker = ChildMarker("StartPos");
    m_endMarker = ChildMarker("EndPos");
    m_lookAtMarker = ChildMarker("LookPos");
    for (const engine::Ref<EffectHelper>& helper : m_spellHelpers) {
        if (!helper) continue;
        helper->SetUp();
        if (!helper->m_startMarker) helper->m_startMarker = m_startMarker;
        if (!helper->m_endMarker) helper->m_endMarker = m_endMarker;
        if (!helper->m_lookAtMarker) helper->m_lookAtMarker = m_lookAtMarker;
    }
    TEST = false;
}

void MovEffect::OnStart() {
    if (TEST) Play(0);
}

void MovEffect::Play(float delayTimer) {
    Stop();
    m_paused = m_bFinished = m_bTriggered = false;
    m_time = 0;
    m_fDelayTime = delayTimer;
    GetObject().SetActive(true);
}

bool MovEffect::OnUpdate(float dt) {
    if (m_bFinished || m_paused) return true;
    if (m_fDelayTime > 0) {
        m_fDelayTime -= dt;
        return false;
    }
    if (!GetObject().IsActiveSelf()) GetObject().SetActive(true);
    m_time += dt;
    bool all_done = true;
    for (const engine::Ref<EffectHelper>& helper : m_spellHelpers)
        if (helper && !helper->OnUpdate(*this, dt)) all_done = false;
    if (all_done) m_bFinished = true;
    return false;
}

void MovEffect::Stop() {
    m_paused = false;
    m_bFinished = true;
    m_bTriggered = false;
    m_activatedTriggers.clear();
    for (const engine::Ref<EffectHelper>& helper : m_spellHelpers)
        if (helper) helper->Stop();
    GetObject().SetActive(false);
}

bool MovEffect::IsTriggerActivated(int nIndex, bool bRemove) {
    const auto it = std::find_if(m_activatedTriggers.begin(), m_activatedTriggers.end(),
                                 [nIndex](const EffectTrigger& t) { return t.m_effectID == nIndex; });
    if (it == m_activatedTriggers.end()) return false;
    if (bRemove) m_activatedTriggers.erase(it);
    return true;
}

EffectHelper* MovEffect::GetEffectHelperByName(const std::string& sName) const {
    for (const engine::Ref<EffectHelper>& helper : m_spellHelpers)
        if (helper && helper->m_name == sName) return helper.Get();
    return nullptr;
}

EffectHelper* MovEffect::GetEffectHelperByIndex(int nIndex) const {
    if (nIndex < 0 || nIndex >= static_cast<int>(m_spellHelpers.size())) return nullptr;
    return m_spellHelpers[static_cast<std::size_t>(nIndex)].Get();
}

void MovEffect::SetName(std::string name) { GetObject().SetName(std::move(name)); }

void MovEffect::HideTestNodes() {
    for (const engine::Ref<EffectHelper>& helper : m_spellHelpers) {
        if (!helper) continue;
        if (helper->m_startMarker) helper->m_startMarker->GetObject().SetActive(false);
        if (helper->m_endMarker) helper->m_endMarker->GetObject().SetActive(false);
    }
}

void MovEffect::SetFromToPos(const glm::vec3& fromPos, const glm::vec3& toPos) {
    for (const engine::Ref<EffectHelper>& helper : m_spellHelpers)
        if (helper) helper->SetFromToPos(fromPos, toPos);
}

void MovEffect::SetFromPos(const glm::vec3& pos) {
    for (const engine::Ref<EffectHelper>& helper : m_spellHelpers)
        if (helper) helper->SetFromPos(pos);
}

void MovEffect::SetToPos(const glm::vec3& pos) {
    for (const engine::Ref<EffectHelper>& helper : m_spellHelpers)
        if (helper) helper->SetToPos(pos);
}

void MovEffect::Unload(MovEffect* effect) {
    if (effect) effect->GetWorld().Destroy(effect->GetObject());
}

engine::Transform* MovEffect::ChildMarker(std::string_view name) const {
    engine::SceneObject* child = GetObject().FindChild(name);
    return child ? &child->GetTransform() : nullptr;
}
