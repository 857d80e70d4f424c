#include "src/app/VaskHelloCN.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "src/app/RegionCheck.h"

namespace {

struct VaskHelloCNState {
    engine::Ref<VaskHelloCN> _i;
};

}  // namespace

VaskHelloCN* VaskHelloCN::I() {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    engine::Ref<VaskHelloCN>& instance = world->GetState<VaskHelloCNState>()._i;
    if (VaskHelloCN* alive = instance.Get()) return alive;
    engine::SceneObject& object = world->CreateObject("VaskHelloCN");
    world->KeepAcrossSceneLoads(object);
    instance = &object.AddComponent<VaskHelloCN>();
    return instance.Get();
}

void VaskHelloCN::CheckCheat() {
    if (m_checked) return;
    m_checked = true;
    StopAllRoutines();
    StartRoutine(OnCheckCheat());
}

void VaskHelloCN::OnDestroy() {
    engine::Ref<VaskHelloCN>& instance = GetWorld().GetState<VaskHelloCNState>()._i;
    if (instance == this) instance.Reset();
}

engine::Routine VaskHelloCN::OnCheckCheat() { return Vask::RegionCheck::Run(GetWorld(), m_checked); }

VINTREL_COMPONENT(VaskHelloCN)
