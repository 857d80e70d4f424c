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

std::optional<nlohmann::json> Resources::ParseJsonFile(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return JsonText::Parse(text.str(), file.string(), error);
}

SceneObject* Resources::LoadPrefab(std::string_view path, std::string* error) {
    if (auto it = m_prefabs.find(path); it != m_prefabs.end()) {
        if (error) *error = it->second.error;
        return it->second.prefab.get();
    }
    const auto file = Resolve(path, ".json");
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec)) {
        if (error) *error = file ? "" : "resource path '" + std::string(path) + "' is not allowed";
        return nullptr;
    }
    const std::string key(path);
    if (std::find(m_loading.begin(), m_loading.end(), key) != m_loading.end())
        throw AssetError(file->string() + ": prefab '" + key + "' contains itself");
    if (m_loading.size() >= MAX_PREFAB_NESTING)
        throw AssetError(file->string() + ": prefab '" + key + "' is nested more than " +
                         std::to_string(MAX_PREFAB_NESTING) + " prefabs deep");

    Cached cached;
    std::string parse_error;
    auto doc = ParseJsonFile(*file, parse_error);
    if (!doc) {
        cached.error = parse_error;
    } else {
        m_loading.push_back(key);
        try {
            PrefabLoader loader(m_world);
            cached.prefab = loader.BuildPrefab(*doc, file->string());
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
    if (error) *error = cached.error;
    SceneObject* result = cached.prefab.get();
    m_prefabs.emplace(key, std::move(cached));
    return result;
}

std::optional<std::string> Resources::LoadText(std::string_view path) {
    const auto file = Resolve(path, ".txt");
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::optional<nlohmann::json> Resources::LoadJson(std::string_view path, std::string* error) {
    const auto file = Resolve(path, ".json");
    std::error_code ec;
    if (!file || !std::filesystem::is_regular_file(*file, ec)) return std::nullopt;
    std::string parse_error;
    auto doc = ParseJsonFile(*file, parse_error);
    if (!doc) m_world.GetLog().Report(parse_error);
    if (error) *error = parse_error;
    return doc;
}

std::shared_ptr<const Texture> Resources::LoadTexture(std::string_view path, std::string* error) {
    auto it = m_textures.find(path);
    if (it == m_textures.end()) {
        CachedAsset<Texture> entry;
        const auto file = Resolve(path, ".png");
        std::error_code ec;
        if (!file) entry.error = "texture path \"" + std::string(path) + "\" leaves the assets folder";
        else if (!std::filesystem::is_regular_file(*file, ec)) entry.error = "texture \"" + std::string(path) + "\" not found (" + file->string() + ")";
        else entry.asset = Texture::FromFile(*file, std::string(path), entry.error);
        if (!entry.asset) m_world.GetLog().Report(entry.error);
        it = m_textures.emplace(std::string(path), std::move(entry)).first;
    }
    if (!it->second.asset && error) *error = it->second.error;
    return it->second.asset;
}

std::shared_ptr<const Sprite> Resources::LoadSprite(std::string_view path, std::string* error) {
    auto it = m_sprites.find(path);
    if (it == m_sprites.end()) {
        CachedAsset<Sprite> entry;
        if (auto texture = LoadTexture(path, &entry.error)) {
            auto sprite = std::make_shared<Sprite>(texture, std::string(path));
            bool ok = true;
            if (Exists(path, ".sprite.json")) {
                const auto file = *Resolve(path, ".sprite.json");
                auto settings = ParseJsonFile(file, entry.error);
                ok = settings && sprite->ApplySettings(*settings, entry.error);
                if (!ok && settings) entry.error = file.string() + ": " + entry.error;
                if (!ok) m_world.GetLog().Report(entry.error);
            }
            if (ok) entry.asset = std::move(sprite);
        }
        it = m_sprites.emplace(std::string(path), std::move(entry)).first;
    }
    if (!it->second.asset && error) *error = it->second.error;
    return it->second.asset;
}

}  // namespace engine
