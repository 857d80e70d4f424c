#pragma once

#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace engine {

class RectTransform;

/// Lays out the active children of its rect in one row, centred on it, left to right in
/// hierarchy order: however many are shown, the row stays in the middle.
///
/// - Only active children with a RectTransform take part, anchored at the rect's middle; each
///   keeps its own size and vertical position.
/// - Laid out after every update, so children switched on or resized during a frame are placed
///   before it is drawn.
class HorizontalLayoutGroup : public Component {
public:
    /// Space between neighbours, in the rect's units (>= 0).
    float m_spacing = 0.0f;
    VINTREL_FIELDS(HorizontalLayoutGroup, m_spacing)

    void Layout();

protected:
    void OnLateUpdate() override { Layout(); }

private:
    std::vector<RectTransform*> m_row;  // scratch, kept from frame to frame
};

}  // namespace engine
