#include "src/presentation/SkelHelper.h"

#include <random>

#include <fmt/format.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"

namespace Tamprig {

namespace {

// The variant index is taken from a draw scaled to this range.
constexpr double VARIANT_DRAW_RANGE = 1000000.0;

}  // namespace

void SkelHelper::OnCreate() {
    m_orgScale = GetTransform().GetLocalScale();
    m_transform.Reset(&GetTransform());
    if (!m_skel) m_skel.Reset(GetComponent<engine::SkeletonAnimation>());
}

void SkelHelper::OnStart() {
    if (!m_skel || !m_skel->GetSkeleton()) return;
    m_color = m_orgColor = m_skel->GetSkeleton()->GetColor();
    if (auto* state = State()) m_endListener = state->AddCompleteListener([this](const TrackEntry& entry) { HandleEnd(entry); });
}

void SkelHelper::OnDestroy() {
    if (auto* state = State()) {
        if (m_endListener) state->RemoveCompleteListener(m_endListener);
    }
}

engine::skeletal::AnimationState* SkelHelper::State() const { return m_skel ? m_skel->GetAnimationState() : nullptr; }

std::string SkelHelper::ChooseVariant(std::string_view animationName, const SkelAnimInfos& info) {
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::mt19937& random = GetWorld().GetRandom();
    if (info.m_extraCounter < 1 || !(unit(random) > info.m_extraChance)) return std::string(animationName);
    const auto k = static_cast<long long>(unit(random) * VARIANT_DRAW_RANGE);
    const long long r = k % (info.m_extraCounter + 1);
    return r == 0 ? std::string(animationName) : fmt::format("{0}{1}", animationName, r + 1);
}

void SkelHelper::SetAnimation(int trackIndex, std::string_view animationName, bool loop) {
    auto* state = State();
    if (!state) return;
    std::string name(animationName);
    float scaler = 1.0f;
    if (const SkelAnimInfos* info = GetAnimInfo(animationName)) {
        name = ChooseVariant(animationName, *info);
        scaler = info->m_timeScaler;
    }
    m_timeScalerLastest = scaler;
    m_skel->m_timeScale = m_freeze ? 0.0f : scaler;
    if (!state->SetAnimation(trackIndex, name, loop))
        GetWorld().GetLog().Error("[SkelHelper] " + GetObject().GetPath() + ": no animation \"" + name + "\"");
    m_isAnimationRunning = true;
    m_isAnimationPlayedOnce = false;
}

void SkelHelper::AddAnimation(int trackIndex, std::string_view animationName, bool loop, float delay) {
    auto* state = State();
    if (!state) return;
    if (!state->AddAnimation(trackIndex, animationName, loop, delay))
        GetWorld().GetLog().Error("[SkelHelper] " + GetObject().GetPath() + ": no animation \"" + std::string(animationName) +
                                  "\"");
    m_isAnimationRunning = true;
}

const SkelAnimInfos* SkelHelper::GetAnimInfo(std::string_view anim) const {
    for (const SkelAnimInfos& info : m_skelAnimInfos)
        if (info.m_anim == anim) return &info;
    return nullptr;
}

float SkelHelper::GetAnimTimeScaler(std::string_view anim) const {
    const SkelAnimInfos* info = GetAnimInfo(anim);
    return info ? info->m_timeScaler : 1.0f;
}

void SkelHelper::OnFreeze() {
    m_freeze = true;
    if (!m_skel) return;
    m_timeScalerLastest = m_skel->m_timeScale;
    m_skel->m_timeScale = 0.0f;
}

void SkelHelper::OnUnFreeze() {
    m_freeze = false;
    if (m_skel) m_skel->m_timeScale = m_timeScalerLastest;
}

void SkelHelper::HandleEnd(const TrackEntry& entry) {
    if (!entry.GetLoop()) m_isAnimationRunning = false;
    m_isAnimationPlayedOnce = true;
}

SkelHelper::ListenerId SkelHelper::AddHandleEventListener(engine::skeletal::AnimationState::EventListener fn) {
    auto* state = State();
    return state ? state->AddEventListener(std::move(fn)) : 0;
}

void SkelHelper::RemoveHandleEventListener(ListenerId id) {
    if (auto* state = State()) state->RemoveEventListener(id);
}

SkelHelper::ListenerId SkelHelper::AddHandleEndListener(engine::skeletal::AnimationState::CompleteListener fn) {
    auto* state = State();
    return state ? state->AddCompleteListener(std::move(fn)) : 0;
}

void SkelHelper::RemoveHandleEndListener(ListenerId id) {
    if (auto* state = State()) state->RemoveCompleteListener(id);
}

void SkelHelper::SetColor(const glm::vec4& c) {
    m_color = c;
    if (m_skel && m_skel->GetSkeleton()) m_skel->GetSkeleton()->SetColor(c);
}

void SkelHelper::ResetColor() {
    if (m_skel && m_skel->GetSkeleton()) m_skel->GetSkeleton()->SetColor(m_orgColor);
}

void SkelHelper::SetScale(const glm::vec3& vScale) {
    if (m_transform) m_transform->SetLocalScale(vScale);
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::SkelHelper)
