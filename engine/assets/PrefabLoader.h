#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class FieldReadContext;
class SceneObject;
class World;

/// Builds object trees from prefab and scene files.
///
/// A node:  {"name": "Pile", "active": true,
///           "transform": {"position": [x, y, z], "rotation": [ex, ey, ez], "scale": [x, y, z]},
///           "components": [{"type": "Tamprig::PileEntity", "enabled": true, "m_speed": 2}],
///           "children": [ ...nodes... ]}
/// or a prefab instance:
///          {"prefab": "Piles/WoodPile", "name": ..., "active": ..., "transform": ...,
///           "overrides": {"components": {"PileEntity": {"m_speed": 3}},
///                         "children": {"Markers/Good": { ...overrides... }},
///                         "add_components": [ ... ], "add_children": [ ...nodes... ]}}
/// A scene file: {"name": "IngameScene", "objects": [ ...nodes... ]}.
///
/// References: "@Path/To/Object" from the prefab's root ("@" is the root itself), or in a
/// scene from the name of a root object. Everything is built as templates first; a broken
/// file throws AssetError and nothing of it remains.
class PrefabLoader {
public:
    explicit PrefabLoader(World& world) : m_world(world) {}

    std::unique_ptr<SceneObject> BuildPrefab(const nlohmann::json& doc, const std::string& file);
    std::vector<std::unique_ptr<SceneObject>> BuildScene(const nlohmann::json& doc, const std::string& file);

private:
    std::unique_ptr<SceneObject> BuildRoot(const nlohmann::json& node, FieldReadContext& ctx);
    void BuildChild(const nlohmann::json& node, SceneObject& parent, FieldReadContext& ctx);
    std::unique_ptr<SceneObject> CloneInstance(const nlohmann::json& node, FieldReadContext& ctx);
    void Fill(const nlohmann::json& node, SceneObject& object, FieldReadContext& ctx);
    void ApplyInstance(const nlohmann::json& node, SceneObject& object, FieldReadContext& ctx);
    void ApplyOverrides(const nlohmann::json& overrides, SceneObject& object, FieldReadContext& ctx);
    void ReadTransform(const nlohmann::json& j, SceneObject& object, FieldReadContext& ctx);
    void AddComponent(const nlohmann::json& j, SceneObject& object, FieldReadContext& ctx);
    void ResolveReferences(FieldReadContext& ctx, SceneObject* prefab_root,
                           const std::vector<std::unique_ptr<SceneObject>>* scene_roots);

    World& m_world;
};

}  // namespace engine
