#include "src/presentation/VaskScaleOnEnableIgnoreTimeScale.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/physics2d/PhysicsWorld2D.h"
#include "src/motion/Math.h"

void VaskScaleOnEnableIgnoreTimeScale::OnCreate() { m_orgScale = GetTransform().GetLocalScale(); }

void VaskScaleOnEnableIgnoreTimeScale::OnEnable() {
    m_timer = -m_delayTimer;
    GetTransform().SetLocalScale(glm::vec3(0.0f));
}

void VaskScaleOnEnableIgnoreTimeScale::OnLateUpdate() {
    const float s = Vask::Math::ScaleHandler2(true, m_timer, m_scaleAmp);
    GetTransform().SetLocalScale(m_orgScale * s);
    // A constant step per frame: the pop-in plays on while game time is paused.
    m_timer += engine::PhysicsWorld2D::FIXED_STEP;
}

VINTREL_COMPONENT(VaskScaleOnEnableIgnoreTimeScale)
