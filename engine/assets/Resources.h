#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class SceneObject;
class Sprite;
class Texture;
class World;

/// Assets by resource path ("Levels/Level12", "Text/Eng/Menu"), resolved under the assets
/// folder with the extension implied by the kind (.json for prefabs and data, .txt for text).
///
/// - A missing asset is not an error: the load returns nothing and the caller decides.
/// - A broken asset is reported once with the file, object path and field, and also returns
///   nothing; it is never half-built.
/// - Loaded prefabs are templates kept for the world's lifetime; clone them with Instantiate.
class Resources {
public:
    Resources(World& world, std::filesystem::path root);
    ~Resources();

    /// The world's resources.
    static Resources& Of(const World& world);

    const std::filesystem::path& GetRoot() const { return m_root; }

    /// Prefab instances may nest this many files deep; the loader recurses through them.
    static constexpr std::size_t MAX_PREFAB_NESTING = 64;

    /// The prefab at `path`, or nullptr when missing or broken (then `error`, if given, says why).
    SceneObject* LoadPrefab(std::string_view path, std::string* error = nullptr);
    /// Text resource (.txt).
    std::optional<std::string> LoadText(std::string_view path);
    /// A JSON data asset (.json); reports and returns nothing when it doesn't parse.
    std::optional<nlohmann::json> LoadJson(std::string_view path, std::string* error = nullptr);
    bool Exists(std::string_view path, std::string_view extension = ".json") const;
    /// A PNG texture (.png), shared and kept for the world's lifetime; nullptr when missing or unreadable.
    std::shared_ptr<const Texture> LoadTexture(std::string_view path, std::string* error = nullptr);
    /// The whole texture at `path` as a sprite, with the import settings of "<path>.sprite.json"
    /// when that file exists; nullptr when the texture or the settings are missing or broken.
    std::shared_ptr<const Sprite> LoadSprite(std::string_view path, std::string* error = nullptr);

    /// The file of a resource path, or nothing for a path that would leave the assets folder.
    std::optional<std::filesystem::path> Resolve(std::string_view path, std::string_view extension) const;

    /// Parses a JSON file with a message naming the file, line and column on failure.
    static std::optional<nlohmann::json> ParseJsonFile(const std::filesystem::path& file, std::string& error);

private:
    struct Cached {
        std::unique_ptr<SceneObject> prefab;
        std::string error;
    };

    World& m_world;
    std::filesystem::path m_root;
    template <class T>
    struct CachedAsset {
        std::shared_ptr<const T> asset;
        std::string error;
    };

    std::map<std::string, Cached, std::less<>> m_prefabs;
    std::map<std::string, CachedAsset<Texture>, std::less<>> m_textures;
    std::map<std::string, CachedAsset<Sprite>, std::less<>> m_sprites;
    std::vector<std::string> m_loading;  // prefabs being built, to refuse one containing itself
};

}  // namespace engine
