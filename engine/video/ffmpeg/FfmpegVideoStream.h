#pragma once

#include <filesystem>
#include <memory>

#include "engine/video/VideoStream.h"

namespace engine {

/// A video stream decoded by FFmpeg: the one class of the video module. Its entry point
/// VIDEO_MODULE_ENTRY opens streams through Open.
class FfmpegVideoStream final : public VideoStream {
public:
    /// The stream (never null); fails naming the file when it is no playable video, or its
    /// pictures are larger than `maxSide` pixels a side.
    static Result<std::unique_ptr<VideoStream>> Open(const std::filesystem::path& file, int maxSide);
    ~FfmpegVideoStream() override;

    int GetWidth() const override;
    int GetHeight() const override;
    std::optional<double> Next(std::uint8_t* rgba) override;
    bool Rewind() override;
    const std::string& Error() const override;

private:
    struct Impl;
    explicit FfmpegVideoStream(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> m_impl;
};

}  // namespace engine
