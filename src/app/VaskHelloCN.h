#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

/// The region check (see Vask::RegionCheck): closes the application when the geolocation
/// service places the device in China. Nothing in the game calls it; a scene event may.
class VaskHelloCN : public engine::Component {
public:
    /// The instance, created on an object "VaskHelloCN" kept across scene loads when there is
    /// none; nullptr without a current world. The instance is kept per world, so every run
    /// (and every test) starts without one.
    static VaskHelloCN* I();

    /// A check is running or has received an answer with a country code.
    bool m_checked = false;

    /// Starts the check unless one is running or has been answered.
    void CheckCheat();

protected:
    void OnDestroy() override;

private:
    engine::Routine OnCheckCheat();
};
