#pragma once

#include "src/presentation/TamprigAnimation.h"

namespace Tamprig {

/// Vertical vibration of the object (amplitude 0.5, 12.5 cycles per second) while enabled.
class TamprigPushAnimation : public TamprigAnimation {
public:
    float m_time = 0.0f;

    /// Restarts the push.
    void ShowAnim();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
};

}  // namespace Tamprig
