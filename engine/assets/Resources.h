#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Result.h"

namespace engine {

class SceneObject;
class Sprite;
class Texture;
class World;

/// Assets by resource path ("Levels/Level12", "Text/Eng/Menu"), resolved under the assets
/// folder with the extension implied by the kind (.json for prefabs and data, .txt for text).
///
/// - A load gives the asset, or a failure naming what is missing or broken; nothing is ever
///   half-built.
/// - A missing asset is not reported: the caller decides. Callers for which a missing asset is
///   normal ask Exists() before they treat a failure as broken.
/// - A broken asset is reported once with the file, object path and field; loading it again
///   gives the same failure without a second report.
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

    /// The prefab at `path` (never null). Inside another prefab's build a broken one throws
    /// AssetError instead, so that the outer build is abandoned as a whole.
    Result<SceneObject*> LoadPrefab(std::string_view path);
    /// Text resource (.txt).
    Result<std::string> LoadText(std::string_view path);
    /// A JSON data asset (.json); reported when it doesn't parse.
    Result<nlohmann::json> LoadJson(std::string_view path);
    bool Exists(std::string_view path, std::string_view extension = ".json") const;
    /// A PNG texture (.png), shared and kept for the world's lifetime (never null); reported when
    /// missing or unreadable.
    Result<std::shared_ptr<const Texture>> LoadTexture(std::string_view path);
    /// The whole texture at `path` as a sprite (never null), with the import settings of
    /// "<path>.sprite.json" when that file exists; fails when the texture or the settings are
    /// missing or broken.
    Result<std::shared_ptr<const Sprite>> LoadSprite(std::string_view path);

    /// The file of a resource path, or nothing for a path that would leave the assets folder.
    std::optional<std::filesystem::path> Resolve(std::string_view path, std::string_view extension) const;

    /// Parses a JSON file; the failure names the file, line and column.
    static Result<nlohmann::json> ParseJsonFile(const std::filesystem::path& file);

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

    CachedAsset<Sprite> MakeSprite(std::string_view path);

    std::map<std::string, Cached, std::less<>> m_prefabs;
    std::map<std::string, CachedAsset<Texture>, std::less<>> m_textures;
    std::map<std::string, CachedAsset<Sprite>, std::less<>> m_sprites;
    std::vector<std::string> m_loading;  // prefabs being built, to refuse one containing itself
};

}  // namespace engine
