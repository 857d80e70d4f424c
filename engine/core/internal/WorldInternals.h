#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;
class SceneObject;
class World;

/// The world's object-tree operations that SceneObject, Transform, the asset loader and the
/// scene loader build on. Not for the game: it creates and moves objects through World.
class WorldInternals {
public:
    static void Reparent(World& world, SceneObject& object, SceneObject* parent);
    /// A detached object tree that is never created, updated or drawn (a prefab template).
    static std::unique_ptr<SceneObject> CreateTemplate(World& world, std::string name);
    /// Puts a finished template-free tree into a scene and brings it to life.
    static SceneObject& Adopt(World& world, std::unique_ptr<SceneObject> root, Scene& scene);
    /// Hangs a detached tree (a template clone) under `parent`, last among its children.
    static SceneObject& AttachChild(World& world, std::unique_ptr<SceneObject> child, SceneObject& parent);
    /// Copies an object tree: a template copy (for nested prefabs) or a live copy.
    static std::unique_ptr<SceneObject> CloneTree(World& world, const SceneObject& original, bool as_template);
    /// Copies several trees at once; references between them point at the copies.
    static std::vector<std::unique_ptr<SceneObject>> CloneTrees(World& world, const std::vector<const SceneObject*>& originals,
                                                                bool as_template);
    /// After creation, destruction, reparenting or reordering of objects or components.
    static void StructureChanged(World& world);
};

}  // namespace engine
