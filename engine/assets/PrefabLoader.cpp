#include "engine/assets/PrefabLoader.h"

#include "engine/assets/AssetError.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Fields.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/core/internal/WorldInternals.h"

namespace engine {

namespace {

using nlohmann::json;

void CheckKeys(const json& j, std::initializer_list<std::string_view> allowed, FieldReadContext& ctx, std::string_view what) {
    if (!j.is_object()) ctx.Fail(std::string("expected ") + std::string(what) + " object, got " + detail::DescribeJson(j));
    for (const auto& [key, value] : j.items()) {
        bool known = false;
        for (std::string_view a : allowed) known = known || key == a;
        if (!known) {
            std::string list;
            for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            ctx.Fail("unknown key \"" + key + "\" in " + std::string(what) + " (known: " + list + ")");
        }
    }
}

glm::vec3 ReadVec3(const json& j, glm::vec3 fallback_z, FieldReadContext& ctx) {
    if (!j.is_array() || (j.size() != 2 && j.size() != 3))
        ctx.Fail("expected an array of 2 or 3 numbers, got " + detail::DescribeJson(j));
    glm::vec3 v = fallback_z;
    for (std::size_t i = 0; i < j.size(); ++i) {
        if (!j[i].is_number()) ctx.Fail("expected a number at [" + std::to_string(i) + "], got " + detail::DescribeJson(j[i]));
        FieldScope scope(ctx, detail::ElementScope(i));
        ReadValue(j[i], v[static_cast<int>(i)], ctx);
    }
    return v;
}

std::string NodeName(const json& node, const std::string& fallback) {
    if (node.is_object() && node.contains("name") && node["name"].is_string()) return node["name"].get<std::string>();
    // An unnamed prefab instance is known by its prefab's path in messages.
    if (node.is_object() && node.contains("prefab") && node["prefab"].is_string()) return node["prefab"].get<std::string>();
    return fallback;
}

}  // namespace

std::unique_ptr<SceneObject> PrefabLoader::BuildPrefab(const json& doc, const std::string& file) {
    FieldReadContext ctx(file, &Resources::Of(m_world));
    try {
        auto root = BuildRoot(doc, ctx);
        ResolveReferences(ctx, root.get(), nullptr);
        return root;
    } catch (const json::exception& e) {
        // A conversion the checks above missed is still the file's fault, not the game's.
        throw AssetError(file + ": " + e.what());
    }
}

std::vector<std::unique_ptr<SceneObject>> PrefabLoader::BuildScene(const json& doc, const std::string& file) {
    FieldReadContext ctx(file, &Resources::Of(m_world));
    try {
        CheckKeys(doc, {"name", "objects"}, ctx, "a scene");
        if (!doc.contains("objects") || !doc["objects"].is_array()) ctx.Fail("a scene needs an \"objects\" array");
        std::vector<std::unique_ptr<SceneObject>> roots;
        for (const json& node : doc["objects"]) roots.push_back(BuildRoot(node, ctx));
        ResolveReferences(ctx, nullptr, &roots);
        return roots;
    } catch (const json::exception& e) {
        throw AssetError(file + ": " + e.what());
    }
}

std::unique_ptr<SceneObject> PrefabLoader::BuildRoot(const json& node, FieldReadContext& ctx) {
    const std::string name = NodeName(node, "Object");
    FieldScope scope(ctx, name);
    if (node.is_object() && node.contains("prefab")) {
        auto root = CloneInstance(node, ctx);
        ApplyInstance(node, *root, ctx);
        return root;
    }
    auto root = WorldInternals::CreateTemplate(m_world, name);
    Fill(node, *root, ctx);
    return root;
}

void PrefabLoader::BuildChild(const json& node, SceneObject& parent, FieldReadContext& ctx) {
    const std::string name = NodeName(node, "Object");
    FieldScope scope(ctx, "/" + name);
    if (node.is_object() && node.contains("prefab")) {
        auto instance = CloneInstance(node, ctx);
        SceneObject& child = WorldInternals::AttachChild(m_world, std::move(instance), parent);
        ApplyInstance(node, child, ctx);
        return;
    }
    SceneObject& child = m_world.CreateObject(name, &parent);
    Fill(node, child, ctx);
}

std::unique_ptr<SceneObject> PrefabLoader::CloneInstance(const json& node, FieldReadContext& ctx) {
    CheckKeys(node, {"prefab", "name", "active", "transform", "overrides"}, ctx, "a prefab instance");
    if (!node["prefab"].is_string()) ctx.Fail("\"prefab\" must be a resource path");
    const std::string path = node["prefab"].get<std::string>();
    SceneObject& prefab = detail::LoadPrefabForField(ctx, path, false);
    return WorldInternals::CloneTree(m_world, prefab, true);
}

void PrefabLoader::ApplyInstance(const json& node, SceneObject& object, FieldReadContext& ctx) {
    if (node.contains("name")) {
        if (!node["name"].is_string()) ctx.Fail("\"name\" must be a text");
        object.SetName(node["name"].get<std::string>());
    }
    if (node.contains("active")) {
        if (!node["active"].is_boolean()) ctx.Fail("\"active\" must be true or false");
        object.SetActive(node["active"].get<bool>());
    }
    if (node.contains("transform")) ReadTransform(node["transform"], object, ctx);
    if (node.contains("overrides")) ApplyOverrides(node["overrides"], object, ctx);
}

void PrefabLoader::Fill(const json& node, SceneObject& object, FieldReadContext& ctx) {
    CheckKeys(node, {"name", "active", "transform", "components", "children"}, ctx, "an object");
    if (node.contains("name") && !node["name"].is_string()) ctx.Fail("\"name\" must be a text");
    if (node.contains("active")) {
        if (!node["active"].is_boolean()) ctx.Fail("\"active\" must be true or false");
        object.SetActive(node["active"].get<bool>());
    }
    if (node.contains("transform")) ReadTransform(node["transform"], object, ctx);
    if (node.contains("components")) {
        if (!node["components"].is_array()) ctx.Fail("\"components\" must be an array");
        for (const json& c : node["components"]) AddComponent(c, object, ctx);
    }
    if (node.contains("children")) {
        if (!node["children"].is_array()) ctx.Fail("\"children\" must be an array");
        for (const json& child : node["children"]) BuildChild(child, object, ctx);
    }
}

void PrefabLoader::ReadTransform(const json& j, SceneObject& object, FieldReadContext& ctx) {
    FieldScope scope(ctx, " transform");
    CheckKeys(j, {"position", "rotation", "scale"}, ctx, "a transform");
    Transform& t = object.GetTransform();
    if (j.contains("position")) {
        FieldScope s(ctx, ".position");
        t.SetLocalPosition(ReadVec3(j["position"], glm::vec3(0.0f), ctx));
    }
    if (j.contains("rotation")) {
        FieldScope s(ctx, ".rotation");
        t.SetLocalEulerAngles(ReadVec3(j["rotation"], glm::vec3(0.0f), ctx));
    }
    if (j.contains("scale")) {
        FieldScope s(ctx, ".scale");
        t.SetLocalScale(ReadVec3(j["scale"], glm::vec3(1.0f), ctx));
    }
}

void PrefabLoader::AddComponent(const json& j, SceneObject& object, FieldReadContext& ctx) {
    if (!j.is_object() || !j.contains("type") || !j["type"].is_string())
        ctx.Fail("a component needs a \"type\" text, got " + detail::DescribeJson(j));
    const std::string type = j["type"].get<std::string>();
    FieldScope scope(ctx, " [" + type + "]");
    const auto* entry = ComponentRegistry::Get().Find(type);
    if (!entry) ctx.Fail("unknown component type \"" + type + "\"");
    std::unique_ptr<Component> created = entry->create();
    // A plain transform gives way to one specialised transform; a second is the asset's fault.
    if (dynamic_cast<Transform*>(created.get()) && typeid(object.GetTransform()) != typeid(Transform))
        ctx.Fail("a second transform: the object already has a " + std::string(object.GetTransform().GetTypeName()) +
                 " and carries only one");
    Component& component = object.AddComponent(std::move(created));
    if (j.contains("enabled")) {
        if (!j["enabled"].is_boolean()) ctx.Fail("\"enabled\" must be true or false");
        component.SetEnabled(j["enabled"].get<bool>());
    }
    ReadFields(j, entry->to_owner(&component), *entry->fields, ctx, {"type", "enabled"});
    component.OnFieldsChanged();
}

void PrefabLoader::ApplyOverrides(const json& overrides, SceneObject& object, FieldReadContext& ctx) {
    CheckKeys(overrides, {"name", "active", "transform", "components", "children", "add_components", "add_children"}, ctx,
              "overrides");
    if (overrides.contains("name")) {
        if (!overrides["name"].is_string()) ctx.Fail("\"name\" must be a text");
        object.SetName(overrides["name"].get<std::string>());
    }
    if (overrides.contains("active")) {
        if (!overrides["active"].is_boolean()) ctx.Fail("\"active\" must be true or false");
        object.SetActive(overrides["active"].get<bool>());
    }
    if (overrides.contains("transform")) ReadTransform(overrides["transform"], object, ctx);
    if (overrides.contains("components")) {
        const json& list = overrides["components"];
        if (!list.is_object()) ctx.Fail("\"components\" overrides must be an object of type names");
        for (const auto& [type, fields] : list.items()) {
            FieldScope scope(ctx, " [" + type + "]");
            const auto* entry = ComponentRegistry::Get().Find(type);
            if (!entry) ctx.Fail("unknown component type \"" + type + "\"");
            Component* target = nullptr;
            for (const auto& c : object.GetAllComponents())
                if (std::type_index(typeid(*c)) == entry->type) {
                    target = c.get();
                    break;
                }
            if (!target) ctx.Fail("the object has no such component to override");
            if (fields.contains("enabled")) {
                if (!fields["enabled"].is_boolean()) ctx.Fail("\"enabled\" must be true or false");
                target->SetEnabled(fields["enabled"].get<bool>());
            }
            ReadFields(fields, entry->to_owner(target), *entry->fields, ctx, {"enabled"});
            target->OnFieldsChanged();
        }
    }
    if (overrides.contains("children")) {
        const json& list = overrides["children"];
        if (!list.is_object()) ctx.Fail("\"children\" overrides must be an object of child paths");
        for (const auto& [path, child_overrides] : list.items()) {
            FieldScope scope(ctx, "/" + path);
            SceneObject* child = object.Find(path);
            if (!child) ctx.Fail("no such child to override");
            ApplyOverrides(child_overrides, *child, ctx);
        }
    }
    if (overrides.contains("add_components")) {
        if (!overrides["add_components"].is_array()) ctx.Fail("\"add_components\" must be an array");
        for (const json& c : overrides["add_components"]) AddComponent(c, object, ctx);
    }
    if (overrides.contains("add_children")) {
        if (!overrides["add_children"].is_array()) ctx.Fail("\"add_children\" must be an array");
        for (const json& child : overrides["add_children"]) BuildChild(child, object, ctx);
    }
}

void PrefabLoader::ResolveReferences(FieldReadContext& ctx, SceneObject* prefab_root,
                                     const std::vector<std::unique_ptr<SceneObject>>* scene_roots) {
    for (auto& pending : ctx.TakePending()) {
        SceneObject* target = nullptr;
        if (prefab_root) {
            target = prefab_root->Find(pending.path);
        } else {
            const auto slash = pending.path.find('/');
            const std::string root_name = pending.path.substr(0, slash);
            for (const auto& root : *scene_roots)
                if (root->GetName() == root_name) {
                    target = slash == std::string::npos ? root.get() : root->Find(pending.path.substr(slash + 1));
                    break;
                }
        }
        const std::string where = ctx.File() + ": " + pending.location + ": ";
        if (!target) throw AssetError(where + "reference \"@" + pending.path + "\" names no object in this file");
        const std::string error = pending.assign(*target);
        if (!error.empty()) throw AssetError(where + "reference \"@" + pending.path + "\": " + error);
    }
}

}  // namespace engine
