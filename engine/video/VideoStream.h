#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Result.h"

namespace engine {

/// The video module's side of VideoDecoder: one file's video stream, decoded picture by picture.
/// Plain virtuals and standard types only, so the module needs nothing of the engine.
///
/// - Not thread-safe: one thread at a time.
class VideoStream {
public:
    virtual ~VideoStream() = default;

    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    /// Decodes the next picture into `rgba` (GetWidth() x GetHeight() RGBA pixels, rows
    /// bottom-up) and gives when it is due, seconds from the start of the clip; nothing at the
    /// end of the stream or on a damaged packet past which nothing decodes (Error says why).
    virtual std::optional<double> Next(std::uint8_t* rgba) = 0;
    /// Back to the first picture; false when the file can't seek.
    virtual bool Rewind() = 0;
    virtual const std::string& Error() const = 0;
};

/// What the module's entry point VIDEO_MODULE_ENTRY gives.
struct VideoModuleApi {
    /// Bumped whenever this struct or VideoStream changes; a module of another version is refused.
    static constexpr int VERSION = 1;

    int version = VERSION;
    /// The stream of `file` (never null), or an error naming the file.
    Result<std::unique_ptr<VideoStream>> (*open)(const std::filesystem::path& file, int maxSide) = nullptr;

    bool IsComplete() const { return open != nullptr; }
};

/// The module file, in the executable's folder.
inline constexpr const char* VIDEO_MODULE_FILE = "vintrel_video_ffmpeg.so";
/// `extern "C" const VideoModuleApi* vintrel_video_module()`.
inline constexpr const char* VIDEO_MODULE_ENTRY = "vintrel_video_module";

}  // namespace engine
