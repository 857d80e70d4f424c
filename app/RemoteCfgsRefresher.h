#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/game/LevelManager.h"

namespace vintrel {

/// Applies the remote advert settings (VaskAdsGARemoteCfgs::UpdateConfigs) once the analytics
/// service has its remote values and the game has made its advert orchestrator, then removes
/// itself. Waiting for the orchestrator keeps the refresh from creating one ahead of the game's
/// own start-up. A refresh that fails (a value that is not a whole number) is tried again at
/// the next level, not every frame, so the error is reported once a level; the remote service
/// may have been corrected in between.
class RemoteCfgsRefresher : public engine::Component {
protected:
    void OnUpdate() override;

private:
    bool m_failed = false;
    /// The level run of the last failed try; reads none once that run is over.
    engine::Ref<Tamprig::LevelManager> m_failedIn;
};

}  // namespace vintrel
