#include "engine/core/internal/WorldInternals.h"

#include "engine/core/World.h"

namespace engine {

void WorldInternals::Reparent(World& world, SceneObject& object, SceneObject* parent) { world.Reparent(object, parent); }

std::unique_ptr<SceneObject> WorldInternals::CreateTemplate(World& world, std::string name) {
    return world.CreateTemplate(std::move(name));
}

SceneObject& WorldInternals::Adopt(World& world, std::unique_ptr<SceneObject> root, Scene& scene) {
    return world.Adopt(std::move(root), scene);
}

SceneObject& WorldInternals::AttachChild(World& world, std::unique_ptr<SceneObject> child, SceneObject& parent) {
    return world.AttachChild(std::move(child), parent);
}

std::unique_ptr<SceneObject> WorldInternals::CloneTree(World& world, const SceneObject& original, bool as_template) {
    return world.CloneTree(original, as_template);
}

std::vector<std::unique_ptr<SceneObject>> WorldInternals::CloneTrees(World& world,
                                                                     const std::vector<const SceneObject*>& originals,
                                                                     bool as_template) {
    return world.CloneTrees(originals, as_template);
}

void WorldInternals::StructureChanged(World& world) { world.StructureChanged(); }

}  // namespace engine
