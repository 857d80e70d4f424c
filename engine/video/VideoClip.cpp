#include "engine/video/VideoClip.h"

#include <map>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/core/World.h"

namespace engine {

namespace {

constexpr std::string_view VIDEO_EXTENSION = ".mp4";

// Per world: a path is looked up and reported once.
struct VideoClipCache {
    struct Entry {
        VideoClipPtr clip;
        std::string error;
    };
    std::map<std::string, Entry, std::less<>> entries;
};

}  // namespace

Result<VideoClipPtr> VideoClip::Load(World& world, std::string_view path) {
    auto& entries = world.GetState<VideoClipCache>().entries;
    auto it = entries.find(path);
    if (it == entries.end()) {
        VideoClipCache::Entry entry;
        const auto file = engine::Resources::Of(world).Resolve(path, VIDEO_EXTENSION);
        if (!file) {
            entry.error = "video \"" + std::string(path) + "\": the path leaves the assets folder";
        } else if (std::error_code ec; !std::filesystem::is_regular_file(*file, ec)) {
            entry.error = "video \"" + std::string(path) + "\" is missing (" + file->string() + "); nothing plays";
        } else {
            entry.clip = std::make_shared<const VideoClip>(std::string(path.substr(path.find_last_of('/') + 1)), *file);
        }
        if (!entry.clip) world.GetLog().Report(entry.error);
        it = entries.emplace(std::string(path), std::move(entry)).first;
    }
    if (!it->second.clip) return Fail(it->second.error);
    return it->second.clip;
}

void FieldCodec<VideoClipPtr>::Read(const nlohmann::json& j, VideoClipPtr& out, FieldReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a video path such as \"Videos/intro\", got " + detail::DescribeJson(j));
    // Clips are looked up per world; the prefab being read belongs to the current one.
    World* world = World::Current();
    if (!world || &engine::Resources::Of(*world) != ctx.GetResources())
        ctx.Fail("videos can only be read by the running world's resources");
    // A missing clip was reported; the field stays empty and nothing plays.
    out = VideoClip::Load(*world, j.get<std::string>()).ValueOr(nullptr);
}

}  // namespace engine
