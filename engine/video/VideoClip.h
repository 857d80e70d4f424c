#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Result.h"

namespace engine {

class World;

/// A video shipped with the game's assets: the file a VideoPlayer decodes.
///
/// Asset form, as a field value: a resource path "Videos/intro" (the file assets/Videos/intro.mp4).
/// A missing file is reported once and leaves the field empty (nothing plays); only a value that
/// is not a path fails the asset. Whether the file decodes is the player's to find out.
class VideoClip {
public:
    VideoClip(std::string name, std::filesystem::path file) : m_name(std::move(name)), m_file(std::move(file)) {}

    /// The clip at a resource path of the world's assets (never null), or why there is none
    /// (reported once per path).
    static Result<std::shared_ptr<const VideoClip>> Load(World& world, std::string_view path);

    const std::string& GetName() const { return m_name; }
    const std::filesystem::path& GetFile() const { return m_file; }

private:
    std::string m_name;
    std::filesystem::path m_file;
};

using VideoClipPtr = std::shared_ptr<const VideoClip>;

template <>
struct FieldCodec<VideoClipPtr> {
    static constexpr bool DEFINED = true;
    static void Read(const nlohmann::json& j, VideoClipPtr& out, FieldReadContext& ctx);
    static void Copy(const VideoClipPtr& src, VideoClipPtr& dst, CloneContext&) { dst = src; }
};

}  // namespace engine
