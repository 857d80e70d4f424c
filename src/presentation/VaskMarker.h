#pragma once

#include "engine/core/Component.h"

/// The toolkit's authoring marker, also the game's Tamprig::Marker: its object's renderer is
/// hidden once play starts.
class VaskMarker : public engine::Component {
protected:
    /// Subclasses with their own start call this first.
    void OnStart() override;
};
