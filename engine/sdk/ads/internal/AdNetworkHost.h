#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine::ads {

class AdNetworkCore;

/// The network's foothold in the frame loop, on a persistent object: moves the network's clock,
/// records the events it raised and runs the next-frame actions each frame, and turns the
/// application's pause into the application-state notifier.
class AdNetworkHost : public Component {
public:
    void SetCore(std::weak_ptr<AdNetworkCore> core) { m_core = std::move(core); }

protected:
    void OnUpdate() override;
    void OnApplicationPause(bool paused) override;

private:
    std::weak_ptr<AdNetworkCore> m_core;
};

}  // namespace engine::ads
