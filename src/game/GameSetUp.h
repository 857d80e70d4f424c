#pragma once

#include "engine/core/Component.h"

namespace Tamprig {

/// The in-game scene's own set-up, for when it is entered without the loader: one finger
/// only, 60 frames a second.
class GameSetUp : public engine::Component {
public:
    static constexpr int TARGET_FRAME_RATE = 60;

protected:
    void OnCreate() override;
};

}  // namespace Tamprig
