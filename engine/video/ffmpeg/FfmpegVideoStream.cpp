#include "engine/video/ffmpeg/FfmpegVideoStream.h"

#include <mutex>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace engine {

namespace {

constexpr int RGBA_BYTES = 4;

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

struct FormatCloser {
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct CodecFreer {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameFreer {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketFreer {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct ScaleFreer {
    void operator()(SwsContext* context) const { sws_freeContext(context); }
};

}  // namespace

struct FfmpegVideoStream::Impl {
    std::unique_ptr<AVFormatContext, FormatCloser> format;
    std::unique_ptr<AVCodecContext, CodecFreer> codec;
    std::unique_ptr<AVFrame, FrameFreer> frame{av_frame_alloc()};
    std::unique_ptr<AVPacket, PacketFreer> packet{av_packet_alloc()};
    std::unique_ptr<SwsContext, ScaleFreer> scale;
    int stream = -1;
    double timeBase = 0;
    bool draining = false;
    std::string error;
    std::string name;

    /// Writes the frame into `rgba` as RGBA, rows bottom-up, and gives its time.
    double Convert(std::uint8_t* rgba) {
        const int width = codec->width;
        const int height = codec->height;
        scale.reset(sws_getCachedContext(scale.release(), frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
                                         width, height, AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr));
        // Write the last row first: the picture runs bottom-up, FFmpeg top-down.
        uint8_t* planes[4] = {rgba + static_cast<std::size_t>(height - 1) * width * RGBA_BYTES, nullptr, nullptr, nullptr};
        int strides[4] = {-width * RGBA_BYTES, 0, 0, 0};
        if (scale) sws_scale(scale.get(), frame->data, frame->linesize, 0, frame->height, planes, strides);
        const int64_t pts = frame->best_effort_timestamp == AV_NOPTS_VALUE ? 0 : frame->best_effort_timestamp;
        const int64_t start = format->streams[stream]->start_time == AV_NOPTS_VALUE ? 0 : format->streams[stream]->start_time;
        return static_cast<double>(pts - start) * timeBase;
    }

    /// Feeds packets until the decoder gives a frame; false at the end or on an
    /// error.
    bool Receive() {
        for (;;) {
            const int got = avcodec_receive_frame(codec.get(), frame.get());
            if (got == 0) return true;
            if (got != AVERROR(EAGAIN)) {
                if (got != AVERROR_EOF) error = name + ": " + AvError(got);
                return false;
            }
            if (draining) return false;
            const int read = av_read_frame(format.get(), packet.get());
            if (read < 0) {
                draining = true;
                avcodec_send_packet(codec.get(), nullptr);
                continue;
            }
            if (packet->stream_index == stream) {
                const int sent = avcodec_send_packet(codec.get(), packet.get());
                if (sent < 0 && sent != AVERROR(EAGAIN)) error = name + ": " + AvError(sent);
            }
            av_packet_unref(packet.get());
        }
    }
};

FfmpegVideoStream::FfmpegVideoStream(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}
FfmpegVideoStream::~FfmpegVideoStream() = default;

Result<std::unique_ptr<VideoStream>> FfmpegVideoStream::Open(const std::filesystem::path& file, int maxSide) {
    // FFmpeg's own console chatter: the error returned names the file and the
    // reason instead.
    static std::once_flag quiet;
    std::call_once(quiet, [] { av_log_set_level(AV_LOG_QUIET); });
    auto impl = std::make_unique<Impl>();
    impl->name = file.string();
    AVFormatContext* format = nullptr;
    if (const int opened = avformat_open_input(&format, file.c_str(), nullptr, nullptr); opened < 0) {
        return Fail("cannot open video " + impl->name + ": " + AvError(opened));
    }
    impl->format.reset(format);
    if (const int found = avformat_find_stream_info(format, nullptr); found < 0) {
        return Fail("cannot read video " + impl->name + ": " + AvError(found));
    }
    const AVCodec* codec = nullptr;
    impl->stream = av_find_best_stream(format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (impl->stream < 0 || !codec) {
        return Fail("no video stream in " + impl->name);
    }
    const AVStream* stream = format->streams[impl->stream];
    impl->codec.reset(avcodec_alloc_context3(codec));
    if (!impl->codec || avcodec_parameters_to_context(impl->codec.get(), stream->codecpar) < 0 ||
        avcodec_open2(impl->codec.get(), codec, nullptr) < 0) {
        return Fail("cannot decode the video of " + impl->name);
    }
    const int width = impl->codec->width;
    const int height = impl->codec->height;
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) {
        return Fail("video " + impl->name + " is " + std::to_string(width) + "x" + std::to_string(height) + " (at most " +
                    std::to_string(maxSide) + " a side)");
    }
    impl->timeBase = av_q2d(stream->time_base);
    if (!impl->frame || !impl->packet) {
        return Fail("out of memory opening " + impl->name);
    }
    return std::unique_ptr<VideoStream>(new FfmpegVideoStream(std::move(impl)));
}

int FfmpegVideoStream::GetWidth() const { return m_impl->codec->width; }
int FfmpegVideoStream::GetHeight() const { return m_impl->codec->height; }
const std::string& FfmpegVideoStream::Error() const { return m_impl->error; }

std::optional<double> FfmpegVideoStream::Next(std::uint8_t* rgba) {
    if (!m_impl->Receive()) return std::nullopt;
    const double time = m_impl->Convert(rgba);
    av_frame_unref(m_impl->frame.get());
    return time;
}

bool FfmpegVideoStream::Rewind() {
    const AVStream* stream = m_impl->format->streams[m_impl->stream];
    const int64_t start = stream->start_time == AV_NOPTS_VALUE ? 0 : stream->start_time;
    if (av_seek_frame(m_impl->format.get(), m_impl->stream, start, AVSEEK_FLAG_BACKWARD) < 0) return false;
    avcodec_flush_buffers(m_impl->codec.get());
    m_impl->draining = false;
    m_impl->error.clear();
    return true;
}

}  // namespace engine

extern "C" __attribute__((visibility("default"))) const engine::VideoModuleApi* vintrel_video_module() {
    static const engine::VideoModuleApi api{.version = engine::VideoModuleApi::VERSION, .open = &engine::FfmpegVideoStream::Open};
    return &api;
}
