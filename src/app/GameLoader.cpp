#include "src/app/GameLoader.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

VINTREL_COMPONENT(GameLoader)

void GameLoader::OnCreate() {
    engine::Input::Of(GetWorld()).SetMultiTouchEnabled(false);
    Vask::VaskGameLoader::OnCreate();
}
