#include "engine/assets/Fields.h"

#include <charconv>

#include "engine/assets/AssetError.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/Resources.h"
#include "engine/core/TypeName.h"

namespace engine {

namespace detail {

std::string DescribeJson(const nlohmann::json& j) {
    std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

bool ParseHexColor(std::string_view text, glm::vec4& out) {
    if (text.size() != 7 && text.size() != 9) return false;
    if (text.front() != '#') return false;
    float channels[4] = {0, 0, 0, 1};
    for (std::size_t i = 0; i * 2 + 1 < text.size(); ++i) {
        unsigned value = 0;
        const char* begin = text.data() + 1 + i * 2;
        auto [ptr, ec] = std::from_chars(begin, begin + 2, value, 16);
        if (ec != std::errc() || ptr != begin + 2) return false;
        channels[i] = static_cast<float>(value) / 255.0f;
    }
    out = glm::vec4(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

namespace {

// Loaded inside another prefab's build, a broken prefab throws: the failure gains its path here.
Result<SceneObject*> LoadNestedPrefab(Resources& resources, std::string_view path, FieldReadContext& ctx) {
    try {
        return resources.LoadPrefab(path);
    } catch (const AssetError& e) {
        ctx.Fail(std::string("in prefab \"") + std::string(path) + "\": " + e.what());
    }
}

}  // namespace

SceneObject& LoadPrefabForField(FieldReadContext& ctx, std::string_view path, bool from_field) {
    Resources* resources = ctx.GetResources();
    if (!resources) ctx.Fail("resource references are not available here");
    const Result<SceneObject*> prefab = LoadNestedPrefab(*resources, path, ctx);
    if (prefab.Ok()) return *prefab.Value();
    const bool missing = resources->Resolve(path, ".json") && !resources->Exists(path);
    if (missing)
        ctx.Fail("prefab \"" + std::string(path) + "\" not found" +
                 (from_field ? " (a reference inside this file starts with @)" : ""));
    ctx.Fail("in prefab \"" + std::string(path) + "\": " + prefab.Error());
}

std::string ResolveTargetComponentError(const std::type_info& type, const SceneObject& target) {
    const ComponentRegistry::Entry* entry = ComponentRegistry::Get().Find(std::type_index(type));
    const std::string name = entry ? entry->name : QualifiedTypeName(type);
    return "object \"" + target.GetPath() + "\" has no " + name + " component";
}

}  // namespace detail

void ReadFields(const nlohmann::json& j, void* owner, const std::vector<FieldInfo>& fields, FieldReadContext& ctx,
                std::initializer_list<std::string_view> skip) {
    if (!j.is_object()) ctx.Fail("expected an object, got " + detail::DescribeJson(j));
    for (const auto& [key, value] : j.items()) {
        bool skipped = false;
        for (std::string_view s : skip) skipped = skipped || key == s;
        if (skipped) continue;
        const FieldInfo* field = nullptr;
        for (const FieldInfo& f : fields)
            if (f.name == key) {
                field = &f;
                break;
            }
        FieldScope scope(ctx, "." + key);
        if (!field) ctx.Fail("no such field");
        field->read(value, owner, ctx);
    }
}

}  // namespace engine
