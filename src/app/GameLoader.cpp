#include "src/app/GameLoader.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"

VINTREL_COMPONENT(GameLoader)

void GameLoader::OnCreate() {
    GetWorld().GetInput().SetMultiTouchEnabled(false);
    Vask::VaskGameLoader::OnCreate();
}
