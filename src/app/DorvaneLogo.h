#pragma once

#include "engine/core/Component.h"

/// Plays the maker's jingle (the audio source on its own object) on its first frame, unless
/// the player has switched sound off.
class DorvaneLogo : public engine::Component {
protected:
    void OnStart() override;
};
