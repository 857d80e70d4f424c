#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Bitmap.h"

namespace Vask {

/// Notices the first frame after the platform's start-up splash: the first frame whose
/// bottom-centre pixel is full red (the first scene shows such a colour there).
class SplashGoneDetector : public engine::Component {
public:
    using SplashScreenHidden = std::function<void()>;

    SplashScreenHidden onSplashScreenHidden;
    /// Not used.
    bool splashScreenHidden = false;
    /// The sampled pixel, 1x1.
    engine::Bitmap tex;

protected:
    void OnStart() override;

private:
    engine::Routine Detect();
};

}  // namespace Vask
