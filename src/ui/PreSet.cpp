#include "src/ui/PreSet.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"

VINTREL_COMPONENT(PreSet)

void PreSet::SetUp(bool editor) { (void)editor; }

void PreSet::OnCreate() { SetUp(false); }

void PreSet::SetUpS(engine::SceneObject* obj) {
    engine::World* world = obj ? &obj->GetWorld() : engine::World::Current();
    if (!world) return;
    const std::vector<PreSet*> all = obj ? obj->GetComponentsInChildren<PreSet>(true) : world->FindObjectsOfType<PreSet>(true);
    for (PreSet* p : all)
        if (p->IsAlive()) p->SetUp(true);
}
