#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

/// A frame-rate readout, hidden until something activates its object.
class VaskFPS : public engine::Component {
public:
    engine::Ref<engine::Text> fpsText;
    /// The frame time, smoothed over about ten frames.
    float deltaTime = 0.0f;
    VINTREL_FIELDS(VaskFPS, fpsText, deltaTime)

protected:
    void OnCreate() override;
    void OnUpdate() override;
};
