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
    const auto prefab = engine::Resources::Of(world).LoadPrefab(m_uiRoot);
    if (!prefab.Ok()) {
        world.GetLog().Report("UIRootLoader: no UI root: " + prefab.Error());
        return;
    }
    world.Instantiate(*prefab.Value());
}
