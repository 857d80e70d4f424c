#include "src/ui/UIRootLoader.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "src/app/theLocalizer.h"
#include "src/ui/UIHandler.h"

VINTREL_COMPONENT(UIRootLoader)

void UIRootLoader::OnCreate() {
    theLocalizer::Initialize();
    if (UIHandler::I()) return;
    engine::World& world = GetWorld();
    std::string error;
    const engine::SceneObject* prefab = engine::Resources::Of(world).LoadPrefab(m_uiRoot, &error);
    if (!prefab) {
        world.GetLog().Report("UIRootLoader: no UI root: " + error);
        return;
    }
    world.Instantiate(*prefab);
}
