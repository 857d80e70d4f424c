#pragma once

#include "engine/core/Component.h"

namespace Tamprig {

/// An authoring marker: its object's renderer is hidden once play starts.
class Marker : public engine::Component {
protected:
    void OnStart() override;
};

}  // namespace Tamprig
