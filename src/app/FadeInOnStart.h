#pragma once

#include "engine/core/Component.h"

/// Clears the screen a surviving fader left black after a switch; nothing without a fader.
class FadeInOnStart : public engine::Component {
protected:
    void OnStart() override;
};
