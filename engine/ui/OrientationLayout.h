#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace engine {

/// Gives a UI element a second place for landscape screens (wider than tall): its anchor,
/// anchored position and scale as laid out are the portrait ones, and these replace them while
/// the screen is landscape. Switches both ways as the window is resized.
class OrientationLayout : public Component {
public:
    /// Anchor point (both corners of the anchor box) in landscape, 0..1 of the parent rect.
    glm::vec2 m_landscapeAnchor{0.5f, 0.5f};
    /// Anchored position in landscape, in the parent's units.
    glm::vec2 m_landscapePosition{0.0f, 0.0f};
    /// Uniform scale in landscape (> 0).
    float m_landscapeScale = 1.0f;
    VINTREL_FIELDS(OrientationLayout, m_landscapeAnchor, m_landscapePosition, m_landscapeScale)

    /// Puts the element where the current screen's orientation wants it.
    void Apply();

protected:
    void OnLateUpdate() override { Apply(); }

private:
    struct Placement {
        glm::vec2 anchorMin, anchorMax, position;
        float scale;
    };
    std::optional<Placement> m_portrait;
    std::optional<bool> m_landscape;
};

}  // namespace engine
