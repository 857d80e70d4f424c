#pragma once

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

/// Moves on to the next scene through the fader from its first frame: the scene loads while
/// the screen stays as it is, then fades to black and switches.
class VaskLogoHandler : public engine::Component {
public:
    /// Seconds LoadLevelByFade waits before switching.
    static constexpr float FADE_WAIT = 2.15f;
    /// Speed factor of the fade while the next scene loads.
    static constexpr float LOAD_FADE_SPEED = 2.0f;

    std::string m_nextScene = "IngameScene";
    VINTREL_FIELDS(VaskLogoHandler, m_nextScene)

    /// Waits FADE_WAIT seconds, then loads the next scene at once.
    engine::Routine LoadLevelByFade();

protected:
    void OnStart() override;
};
