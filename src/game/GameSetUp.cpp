#include "src/game/GameSetUp.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"

VINTREL_COMPONENT(Tamprig::GameSetUp)

namespace Tamprig {

void GameSetUp::OnCreate() {
    engine::World& world = GetWorld();
    world.GetInput().SetMultiTouchEnabled(false);
    world.GetTime().SetTargetFrameRate(TARGET_FRAME_RATE);
}

}  // namespace Tamprig
