#include "engine/assets/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/assets/AssetError.h"
#include "engine/assets/JsonText.h"
#include "engine/assets/PrefabLoader.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

Resources& Resources::Of(const World& world) { return world.GetService<Resources>(); }

Resources::Resources(World& world, std::filesystem::path root) : m_world(world), m_root(std::move(root)) {}

Resources::~Resources() = default;

std::optional<std::filesystem::path> Resources::Resolve(std::string_view path, std::string_view extension) const {
    if (path.empty() || path.front() == '/' || path.find('\\') != std::string_view::npos ||
        path.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::filesystem::path relative(path);
    for (const auto& part : relative)
        if (part == ".." || part == ".") return std::nullopt;
    std::filesystem::path file = m_root / relative;
    file += std::string(extension);
    return file;
}

bool Resources::Exists(std::string_view path, std::string_view extension) const {
    const auto file = Resolve(path, extension);
    std::error_code ec;
    return file && std::filesystem::is_regular_file(*file, ec);
}

namespace {

Failure<> NotAllowed(std::string_view path) { return Fail("resource path '" + std::string(path) + "' is not allowed"); }

Failure<> NotFound(std::string_view kind, std::string_view path, const std::filesystem::path& file) {
    return Fail(std::string(kind) + " \"" + std::string(path) + "\" not found (" + file.string() + ")");
}

}  // namespace

Result<nlohmann::json> Resources::ParseJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return Fail(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return JsonText::Parse(text.str(), file.string());
}

Result<SceneObject*> Resources::LoadPrefab(std::string_view path) {
    if (auto it = m_prefabs.find(path); it != m_prefabs.end()) {
        if (!it->second.prefab) return Fail(it->second.error);
        return it->second.prefab.get();
    }
    const auto file = Resolve(path, ".json");
    if (!file) return NotAllowed(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec)) return NotFound("prefab", path, *file);
    const std::string key(path);
    if (std::find(m_loading.begin(), m_loading.end(), key) != m_loading.end())
        throw AssetError(file->string() + ": prefab '" + key + "' contains itself");
    if (m_loading.size() >= MAX_PREFAB_NESTING)
        throw AssetError(file->string() + ": prefab '" + key + "' is nested more than " + std::to_string(MAX_PREFAB_NESTING) +
                         " prefabs deep");

    Cached cached;
    auto doc = ParseJsonFile(*file);
    if (!doc.Ok()) {
        cached.error = doc.Error();
    } else {
        m_loading.push_back(key);
        try {
            PrefabLoader loader(m_world);
            cached.prefab = loader.BuildPrefab(doc.Value(), file->string());
        } catch (const AssetError& e) {
            cached.error = e.what();
        }
        m_loading.pop_back();
    }
    if (!cached.error.empty()) {
        // Nested inside another prefab's build: let the outer build fail as a whole.
        if (!m_loading.empty()) throw AssetError(cached.error);
        m_world.GetLog().Report(cached.error);
    }
    const auto stored = m_prefabs.emplace(key, std::move(cached)).first;
    if (!stored->second.prefab) return Fail(stored->second.error);
    return stored->second.prefab.get();
}

Result<std::string> Resources::LoadText(std::string_view path) {
    const auto file = Resolve(path, ".txt");
    if (!file) return NotAllowed(path);
    std::ifstream in(*file, std::ios::binary);
    if (!in) return NotFound("text", path, *file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

Result<nlohmann::json> Resources::LoadJson(std::string_view path) {
    const auto file = Resolve(path, ".json");
    if (!file) return NotAllowed(path);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec)) return NotFound("data asset", path, *file);
    auto doc = ParseJsonFile(*file);
    if (!doc.Ok()) m_world.GetLog().Report(doc.Error());
    return doc;
}

Result<std::shared_ptr<const Texture>> Resources::LoadTexture(std::string_view path) {
    auto it = m_textures.find(path);
    if (it == m_textures.end()) {
        CachedAsset<Texture> entry;
        const auto file = Resolve(path, ".png");
        std::error_code ec;
        if (!file) entry.error = "texture path \"" + std::string(path) + "\" leaves the assets folder";
        else if (!std::filesystem::is_regular_file(*file, ec))
            entry.error = "texture \"" + std::string(path) + "\" not found (" + file->string() + ")";
        else if (auto texture = Texture::FromFile(*file, std::string(path)); texture.Ok())
            entry.asset = std::move(texture).Value();
        else entry.error = texture.Error();
        if (!entry.asset) m_world.GetLog().Report(entry.error);
        it = m_textures.emplace(std::string(path), std::move(entry)).first;
    }
    if (!it->second.asset) return Fail(it->second.error);
    return it->second.asset;
}

Result<std::shared_ptr<const Sprite>> Resources::LoadSprite(std::string_view path) {
    auto it = m_sprites.find(path);
    if (it == m_sprites.end()) {
        it = m_sprites.emplace(std::string(path), MakeSprite(path)).first;
    }
    if (!it->second.asset) return Fail(it->second.error);
    return it->second.asset;
}

Resources::CachedAsset<Sprite> Resources::MakeSprite(std::string_view path) {
    CachedAsset<Sprite> entry;
    auto texture = LoadTexture(path);
    if (!texture.Ok()) {
        entry.error = texture.Error();
        return entry;
    }
    auto sprite = std::make_shared<Sprite>(texture.Value(), std::string(path));
    if (Exists(path, ".sprite.json")) {
        const auto file = *Resolve(path, ".sprite.json");
        const auto settings = ParseJsonFile(file);
        if (!settings.Ok()) entry.error = settings.Error();
        else if (const auto applied = sprite->ApplySettings(settings.Value()); !applied.Ok())
            entry.error = file.string() + ": " + applied.Error();
        if (!entry.error.empty()) {
            m_world.GetLog().Report(entry.error);
            return entry;
        }
    }
    entry.asset = std::move(sprite);
    return entry;
}

}  // namespace engine
