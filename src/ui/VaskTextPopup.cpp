#include "src/ui/VaskTextPopup.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"

VINTREL_COMPONENT(VaskTextPopup)

void VaskTextPopup::ShowText(const std::string& text, const glm::vec3& pos, const glm::vec4& c, float speed, float delay) {
    ShowText(text, c, speed, delay);
    GetTransform().SetPosition(pos);
    GetTransform().SetLocalScale(glm::vec3(0.0f));
}

void VaskTextPopup::ShowText(const std::string& text, const glm::vec4& c, float speed, float delay) {
    GetObject().SetActive(true);
    m_delayTimer = delay;
    m_color = c;
    if (m_text) {
        m_text->SetText(text);
        m_text->SetColor(c);
    }
    m_stateTimer = 0.0f;
    m_speed = speed;
}

void VaskTextPopup::OnValidate() {
    if (m_text || GetObject().GetChildCount() == 0) return;
    m_text.Reset(GetObject().GetChild(0).GetComponent<engine::RichText>());
}

void VaskTextPopup::OnUpdate() {
    const float dt = GetWorld().GetTime().DeltaTime();
    m_delayTimer -= dt;
    if (m_delayTimer > 0.0f) return;
    if (m_text && !m_text->GetObject().IsActiveSelf()) m_text->GetObject().SetActive(true);
    m_stateTimer += dt;
    const float alpha = std::clamp((1.0f - m_stateTimer) * 2.0f, 0.0f, 1.0f) - dt;
    m_color.w = alpha;
    if (m_text) m_text->SetColor(m_color);
    engine::Transform& tm = GetTransform();
    tm.Translate({0.0f, m_speed * dt * alpha * 2.5f, 0.0f});
    tm.SetLocalScale(glm::vec3(std::clamp(m_stateTimer * 10.0f, 0.0f, 1.0f)));
    if (alpha <= 0.0f) GetObject().SetActive(false);
}
