#include "engine/video/VideoDecoder.h"

#include "engine/module/PluginModule.h"
#include "engine/video/VideoStream.h"

namespace engine {

namespace {

// The module's functions, or why it cannot be used.
Result<const VideoModuleApi*> LoadModule(const std::filesystem::path& module) {
    return PluginModule::LoadApi<VideoModuleApi>(module, VIDEO_MODULE_ENTRY, "no video decoding");
}

}  // namespace

VideoDecoder::VideoDecoder(std::unique_ptr<VideoStream> stream) : m_stream(std::move(stream)) {}
VideoDecoder::~VideoDecoder() = default;

std::filesystem::path VideoDecoder::DefaultModule() { return PluginModule::ExecutableFolder() / VIDEO_MODULE_FILE; }

Result<std::unique_ptr<VideoDecoder>> VideoDecoder::Open(const std::filesystem::path& file) {
    return Open(file, DefaultModule());
}

Result<std::unique_ptr<VideoDecoder>> VideoDecoder::Open(const std::filesystem::path& file, const std::filesystem::path& module) {
    const auto api = LoadModule(module);
    if (!api.Ok()) return Fail("cannot open video " + file.string() + ": " + api.Error());
    auto opened = api.Value()->open(file, MAX_SIDE);
    if (!opened.Ok()) return Fail(opened.Error());
    return std::unique_ptr<VideoDecoder>(new VideoDecoder(std::move(opened).Value()));
}

int VideoDecoder::GetWidth() const { return m_stream->GetWidth(); }
int VideoDecoder::GetHeight() const { return m_stream->GetHeight(); }
const std::string& VideoDecoder::Error() const { return m_stream->Error(); }

std::optional<VideoFrame> VideoDecoder::Next() {
    VideoFrame out{Bitmap(GetWidth(), GetHeight()), 0};
    const std::optional<double> time = m_stream->Next(out.image.Pixel(0, 0));
    if (!time) return std::nullopt;
    out.time = *time;
    return out;
}

bool VideoDecoder::Rewind() { return m_stream->Rewind(); }

}  // namespace engine
