#include "src/presentation/TamprigSpriteAnimation.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"

namespace Tamprig {

void TamprigSpriteAnimation::ShowAnim() {
    m_time = m_timer;
    m_currentFrame = 0;
    ShowFrame();
    if (!GetObject().IsActiveSelf()) GetObject().SetActive(true);
}

void TamprigSpriteAnimation::OnValidate() {
    if (!m_spriteRender) m_spriteRender.Reset(GetComponent<engine::SpriteRenderer>());
}

void TamprigSpriteAnimation::OnCreate() { OnValidate(); }

void TamprigSpriteAnimation::OnEnable() { ShowAnim(); }

void TamprigSpriteAnimation::OnUpdate() {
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

void TamprigSpriteAnimation::ShowFrame() {
    // An empty list shows nothing rather than reading past it.
    if (m_spriteRender && m_currentFrame < static_cast<int>(m_list.size())) m_spriteRender->SetSprite(m_list[m_currentFrame]);
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::TamprigSpriteAnimation)
