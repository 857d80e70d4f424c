#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Result.h"
#include "engine/render/Bitmap.h"

namespace engine {

class VideoStream;

/// One decoded picture and when it is due, seconds from the start of the clip.
struct VideoFrame {
    Bitmap image;
    double time = 0;
};

/// The video stream of one file decoded picture by picture into RGBA. The decoding (FFmpeg)
/// lives in a module beside the executable, loaded on the first Open, so runs that show no
/// video never load it.
///
/// - Open reads the header and finds a decoder; a file that is missing, not a video or of an
///   unknown codec gives an error naming the file; a module that cannot be loaded gives one
///   naming the module file and why.
/// - Audio streams are never decoded: a clip plays muted.
/// - Not thread-safe: one thread at a time (the player's worker).
class VideoDecoder {
public:
    /// Largest picture accepted, pixels per side; a bigger one is refused at Open.
    static constexpr int MAX_SIDE = 4096;

    /// The module beside the running executable.
    static std::filesystem::path DefaultModule();

    /// The decoder (never null); fails naming the file when it is no playable video.
    static Result<std::unique_ptr<VideoDecoder>> Open(const std::filesystem::path& file);
    /// As Open, decoding with the module `module`.
    static Result<std::unique_ptr<VideoDecoder>> Open(const std::filesystem::path& file, const std::filesystem::path& module);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int GetWidth() const;
    int GetHeight() const;
    /// The next picture, or nothing at the end of the stream or on a damaged packet past
    /// which nothing decodes (Error then says why).
    std::optional<VideoFrame> Next();
    /// Back to the first picture; false when the file can't seek.
    bool Rewind();
    const std::string& Error() const;

private:
    explicit VideoDecoder(std::unique_ptr<VideoStream> stream);
    std::unique_ptr<VideoStream> m_stream;
};

}  // namespace engine
