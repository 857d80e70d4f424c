#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace Tamprig {

/// The oil surface of a pocket: sinks toward the piles that strike it and stays level.
///
/// Each GoDown starts a sinking of its own; sinkings already running are not stopped, so
/// overlapping targets sink the surface faster until each reaches its own.
class DrillOilWater : public engine::Component {
public:
    /// World units per second one sinking moves the surface down.
    static constexpr float SINK_SPEED = 0.5f;

    /// The top of the surface.
    engine::Ref<engine::Transform> m_topMarker;
    /// The last sinking to finish has reached its target.
    bool m_wasGoDown = false;
    VINTREL_FIELDS(DrillOilWater, m_topMarker)

    /// Sinks the surface until its top is at or below `pos.y`.
    void GoDown(const glm::vec3& pos);
    bool WasGoDown() const { return m_wasGoDown; }

protected:
    void OnStart() override;

private:
    engine::Routine Sink(glm::vec3 pos);
};

}  // namespace Tamprig
