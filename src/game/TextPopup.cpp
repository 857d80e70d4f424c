#include "src/game/TextPopup.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/motion/Math.h"

VINTREL_COMPONENT(Tamprig::TextPopup)

namespace Tamprig {

namespace {
// Depth of the pop-in wobble; it settles at exactly 1 after 1/3 s.
constexpr float BOUNCE_AMP = 0.4f;
}  // namespace

void TextPopup::OnCreate() {
    if (!m_canvasGroup) m_canvasGroup.Reset(GetComponentInChildren<engine::CanvasGroup>(true));
}

void TextPopup::ShowText() {
    m_delayTimer = 0.0f;
    GetObject().SetActive(true);
    m_stateTimer = 0.0f;
    engine::Transform& tm = GetTransform();
    tm.SetLocalPosition(glm::vec3(0.0f));
    tm.SetLocalScale(glm::vec3(0.0f));
}

void TextPopup::OnUpdate() {
    const float dt = GetWorld().GetTime().DeltaTime();
    m_delayTimer -= dt;
    if (m_delayTimer > 0.0f) return;

    m_stateTimer += dt;
    const float t = m_stateTimer;
    // Full until 0.65 s, then linearly out by FADE_END.
    const float fade = std::clamp((FADE_END - t) * 2.0f, 0.0f, 1.0f);
    const float bounce = Math::ScaleHandler2(true, t, BOUNCE_AMP);
    const float alpha = Math::SmoothStep(fade) - dt;
    // Grows toward twice its size as it fades.
    GetTransform().SetLocalScale(glm::vec3((2.0f - alpha) * bounce));
    if (alpha <= 0.0f) GetObject().SetActive(false);
    if (m_canvasGroup) m_canvasGroup->SetAlpha(alpha);
}

}  // namespace Tamprig
