#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Writes the primary pointer's presses and releases and the back key to the trace, so a
/// scripted run shows what reached the frame loop ("pointer_down" with x and y,
/// "pointer_up", "back").
class InputTracer : public Component {
protected:
    void OnUpdate() override;
};

}  // namespace engine
