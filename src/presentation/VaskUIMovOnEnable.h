#pragma once

#include <glm/vec2.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

/// Slide-in of a UI rectangle's anchored position: each time the object is enabled it slides
/// from m_offsetOut away to where it first stood (plus m_offset). SetOut slides it back and
/// then deactivates it.
class VaskUIMovOnEnable : public engine::Component {
public:
    float m_delayTimer = 0.0f;
    float m_timer = 0.0f;
    float m_speedFactor = 1.0f;
    bool m_firstTime = true;
    glm::vec2 m_orgPos{0.0f};
    glm::vec2 m_offsetOut{0.0f};
    float m_factor = 0.0f;
    float m_factorVel = 0.0f;
    float m_desiredFactor = 0.0f;
    engine::Ref<engine::RectTransform> m_rectTM;
    glm::vec2 m_offset{0.0f};
    VINTREL_FIELDS(VaskUIMovOnEnable, m_delayTimer, m_speedFactor, m_offsetOut, m_rectTM)

    void SetOut() { m_desiredFactor = 0.0f; }
    /// Restarts the slide-in; the new offset is used from the next frame on.
    void Activate(glm::vec2 offset);

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnUpdate() override;

private:
    /// Takes the rectangle (when not set) and, the first time, its anchored position.
    void TakeRect();
    void SetAnchored(glm::vec2 position);
};
