#include "src/ads/VaskAppsFlyer.h"

#include "engine/core/World.h"

void VaskAppsFlyer::Initialize() {
    if (engine::World* world = engine::World::Current()) world->GetState<State>().IsInitialized = true;
}
