#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Result.h"
#include "engine/render/Bitmap.h"

namespace engine {

/// One decoded picture and when it is due, seconds from the start of the clip.
struct VideoFrame {
    Bitmap image;
    double time = 0;
};

/// The video stream of one file decoded picture by picture into RGBA (FFmpeg
/// underneath).
///
/// - Open reads the header and finds a decoder; a file that is missing, not a
/// video or of an
///   unknown codec gives nullptr and an error naming the file.
/// - Audio streams are never decoded: a clip plays muted.
/// - Not thread-safe: one thread at a time (the player's worker).
class VideoDecoder {
public:
    /// Largest picture accepted, pixels per side; a bigger one is refused at
    /// Open.
    static constexpr int MAX_SIDE = 4096;

    /// The decoder (never null); fails naming the file when it is no playable video.
    static Result<std::unique_ptr<VideoDecoder>> Open(const std::filesystem::path& file);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int GetWidth() const;
    int GetHeight() const;
    /// The next picture, or nothing at the end of the stream or on a damaged
    /// packet past which nothing decodes (Error then says why).
    std::optional<VideoFrame> Next();
    /// Back to the first picture; false when the file can't seek.
    bool Rewind();
    const std::string& Error() const;

private:
    struct Impl;
    explicit VideoDecoder(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
