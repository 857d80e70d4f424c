#pragma once

#include <glm/vec2.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

/// Sizes its rectangle along one axis to the distance between two markers, in canvas units.
class UIResize : public engine::Component {
public:
    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::RectTransform> m_beginMarker;
    engine::Ref<engine::RectTransform> m_endMarker;
    /// Height from the markers' y distance; else width from their x distance.
    bool m_bYAxis = false;
    engine::Ref<engine::RectTransform> m_rect;
    glm::vec2 m_vSize{0.0f};
    VINTREL_FIELDS(UIResize, m_canvas, m_beginMarker, m_endMarker, m_bYAxis, m_rect, m_vSize)

protected:
    void OnCreate() override;
    void OnUpdate() override;
};
