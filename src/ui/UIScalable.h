#pragma once

#include <glm/vec4.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

/// Gives its image a nine-slice version of a sprite that has no borders of its own.
class UIScalable : public engine::Component {
public:
    /// Left, bottom, right, top border in pixels.
    glm::vec4 m_border{0.0f};
    bool m_started = false;
    VINTREL_FIELDS(UIScalable, m_border, m_started)

protected:
    void OnStart() override;
};
