#include "src/game/levels/UIFadeIn.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"

void UIFadeIn::OnEnable() {
    if (!m_canvasGroup) m_canvasGroup.Reset(GetComponent<engine::CanvasGroup>());
    if (m_canvasGroup) {
        m_canvasGroup->SetAlpha(0.0f);
        m_canvasGroup->SetBlocksRaycasts(false);
    }
    m_timer = -m_delayTimer;
}

void UIFadeIn::OnUpdate() {
    const float dt = GetWorld().GetTime().DeltaTime();
    if (m_canvasGroup && m_canvasGroup->GetAlpha() < 1.0f && m_timer >= 0.0f) {
        m_canvasGroup->SetAlpha(m_canvasGroup->GetAlpha() + dt * FADE_IN_SPEED);
        if (!m_canvasGroup->GetBlocksRaycasts() && m_canvasGroup->GetAlpha() >= TOUCHABLE_ALPHA)
            m_canvasGroup->SetBlocksRaycasts(true);
    }
    m_timer += dt;
}

VINTREL_COMPONENT(UIFadeIn)
