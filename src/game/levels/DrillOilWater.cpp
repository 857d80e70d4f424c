#include "src/game/levels/DrillOilWater.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"

namespace Tamprig {

void DrillOilWater::OnStart() {
    GetTransform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));  // level whatever the level's tilt
}

void DrillOilWater::GoDown(const glm::vec3& pos) {
    m_wasGoDown = false;
    StartRoutine(Sink(pos));
}

engine::Routine DrillOilWater::Sink(glm::vec3 pos) {
    while (m_topMarker && m_topMarker->GetPosition().y > pos.y) {
        GetTransform().Translate({0.0f, -SINK_SPEED * GetWorld().GetTime().DeltaTime(), 0.0f});
        co_await engine::NextFrame{};
    }
    m_wasGoDown = true;
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::DrillOilWater)
