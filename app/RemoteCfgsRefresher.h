#pragma once

#include "engine/core/Component.h"

namespace vintrel {

/// Applies the remote advert settings (VaskAdsGARemoteCfgs::UpdateConfigs) once, on the first
/// frame at which the analytics service has its remote values and the game has made its advert
/// orchestrator, then removes itself. Waiting for the orchestrator keeps the refresh from
/// creating one ahead of the game's own start-up; trying once keeps a value that is not a whole
/// number from being reported every frame (it would stay so for the whole run).
class RemoteCfgsRefresher : public engine::Component {
protected:
    void OnUpdate() override;
};

}  // namespace vintrel
