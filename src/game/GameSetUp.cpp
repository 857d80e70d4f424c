#include "src/game/GameSetUp.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

VINTREL_COMPONENT(Tamprig::GameSetUp)

namespace Tamprig {

void GameSetUp::OnCreate() {
    engine::World& world = GetWorld();
    engine::Input::Of(world).SetMultiTouchEnabled(false);
    world.GetTime().SetTargetFrameRate(TARGET_FRAME_RATE);
}

}  // namespace Tamprig
