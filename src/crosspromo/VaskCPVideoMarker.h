#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"

namespace Vask {

/// Lets a scene object steer the corner banner's video frame: every frame the frame takes
/// this object's place (x and y; through the canvas camera, with its depth, when m_canvas
/// has one), rotation and local scale. Nothing without a banner.
class VaskCPVideoMarker : public engine::Component {
public:
    /// The canvas whose camera maps this object's position to the screen.
    engine::Ref<engine::Canvas> m_canvas;
    VINTREL_FIELDS(VaskCPVideoMarker, m_canvas)

protected:
    void OnUpdate() override;
};

}  // namespace Vask
