#include "src/presentation/VaskSpriteAnimation.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"

void VaskSpriteAnimation::ShowAnim() {
    m_time = m_timer;
    m_currentFrame = 0;
    ShowFrame();
    if (!GetObject().IsActiveSelf()) GetObject().SetActive(true);
}

void VaskSpriteAnimation::OnValidate() { m_spriteRender.Reset(GetComponent<engine::SpriteRenderer>()); }

void VaskSpriteAnimation::OnCreate() {
    if (!m_spriteRender) m_spriteRender.Reset(GetComponent<engine::SpriteRenderer>());
}

void VaskSpriteAnimation::OnEnable() { ShowAnim(); }

void VaskSpriteAnimation::OnUpdate() {
    m_time -= GetWorld().GetTime().DeltaTime();
    if (m_time >= 0.0f) return;
    m_time = m_timer;
    ++m_currentFrame;
    if (m_currentFrame >= static_cast<int>(m_list.size())) {
        m_currentFrame = 0;
        if (!m_loop) {
            GetObject().SetActive(false);
            return;
        }
    }
    ShowFrame();
}

void VaskSpriteAnimation::ShowFrame() {
    // An empty list shows nothing rather than reading past it.
    if (m_spriteRender && m_currentFrame < static_cast<int>(m_list.size())) m_spriteRender->SetSprite(m_list[m_currentFrame]);
}

VINTREL_COMPONENT(VaskSpriteAnimation)
