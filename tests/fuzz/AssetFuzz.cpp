// Feeds arbitrary bytes to the asset loader the game plays with: the JSON reader, then the
// prefab loader (a scene when the text has "objects", else a prefab or level) over the shipped
// assets, so prefab instances resolve. What loads is instantiated and destroyed again, as a
// level is. A broken file must come back as an AssetError; anything else ends the fuzzer.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/app/GameWorld.h"
#include "engine/assets/AssetError.h"
#include "engine/assets/JsonText.h"
#include "engine/assets/PrefabLoader.h"
#include "engine/core/SceneObject.h"

namespace {

engine::World& TheWorld() {
    static engine::World* world = [] {
        engine::GameWorld::Settings settings;
        settings.assets_root = VINTREL_FUZZ_ASSETS;
        auto* made = new engine::GameWorld(std::move(settings));
        made->GetLog().SetSink([](engine::Log::Level, std::string_view) {});
        return made;
    }();
    return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    engine::World& world = TheWorld();
    const auto parsed = engine::JsonText::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
    if (!parsed.Ok()) return 0;
    const nlohmann::json* doc = &parsed.Value();
    engine::PrefabLoader loader(world);
    try {
        if (doc->is_object() && doc->contains("objects")) {
            for (const auto& root : loader.BuildScene(*doc, "fuzz.json")) world.DestroyImmediate(world.Instantiate(*root));
        } else {
            const std::unique_ptr<engine::SceneObject> prefab = loader.BuildPrefab(*doc, "fuzz.json");
            world.DestroyImmediate(world.Instantiate(*prefab));
        }
    } catch (const engine::AssetError&) {
        // The answer for a broken file.
    }
    return 0;
}
