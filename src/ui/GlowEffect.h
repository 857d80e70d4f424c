#pragma once

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

/// A two-second pulse of opacity (0.6 to 1) and size (80 % to 100 %) while the image turns
/// clockwise at 45° a second, on game time.
class GlowEffect : public engine::Component {
public:
    /// Taken from this object when not set.
    engine::Ref<engine::Image> m_image;
    glm::vec3 m_orgScale{1.0f};
    glm::vec4 m_glowCol{1.0f};
    VINTREL_FIELDS(GlowEffect, m_image, m_orgScale, m_glowCol)

protected:
    void OnCreate() override;
    void OnUpdate() override;
};
