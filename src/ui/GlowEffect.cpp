#include "src/ui/GlowEffect.h"

#include <cmath>

#include <glm/gtc/constants.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

VINTREL_COMPONENT(GlowEffect)

void GlowEffect::OnCreate() {
    if (!m_image) m_image.Reset(GetComponent<engine::Image>());
    if (!m_image) return;
    m_orgScale = m_image->GetRectTransform().GetLocalScale();
    m_glowCol = m_image->GetColor();
}

void GlowEffect::OnUpdate() {
    if (!m_image) return;
    const double t = GetWorld().GetTime().GameTime();
    const float wave = static_cast<float>(std::sin(glm::pi<double>() * t));
    m_glowCol.w = 0.8f + 0.2f * wave;
    m_image->SetColor(m_glowCol);
    engine::RectTransform& rect = m_image->GetRectTransform();
    // Whole turns dropped in double first, so the angle keeps its precision on long runs.
    rect.SetEulerAngles({0.0f, 0.0f, static_cast<float>(-std::fmod(45.0 * t, 360.0))});
    rect.SetLocalScale(m_orgScale * (0.9f + 0.1f * wave));
}
