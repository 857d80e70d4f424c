#include "engine/ui/CanvasGroup.h"

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(engine::CanvasGroup)

namespace engine {

namespace {

// Calls visit(group) for the enabled groups from `object` upwards, stopping after a group
// that ignores its parents or when visit returns false.
template <class F>
void ForEachGroup(const SceneObject& object, F&& visit) {
    for (const SceneObject* o = &object; o; o = o->GetParent()) {
        for (const auto& c : o->GetAllComponents()) {
            const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
            if (!group || !group->IsAlive() || !group->IsEnabled()) continue;
            if (!visit(*group) || group->GetIgnoreParentGroups()) return;
        }
    }
}

}  // namespace

float CanvasGroup::AlphaFor(const SceneObject& object) {
    float alpha = 1.0f;
    ForEachGroup(object, [&](const CanvasGroup& g) {
        alpha *= g.GetAlpha();
        return true;
    });
    return alpha;
}

bool CanvasGroup::BlocksRaycastsFor(const SceneObject& object) {
    bool blocks = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return blocks = g.GetBlocksRaycasts(); });
    return blocks;
}

bool CanvasGroup::InteractableFor(const SceneObject& object) {
    bool interactable = true;
    ForEachGroup(object, [&](const CanvasGroup& g) { return interactable = g.IsInteractable(); });
    return interactable;
}

}  // namespace engine
