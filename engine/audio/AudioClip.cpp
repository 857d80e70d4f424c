#include "engine/audio/AudioClip.h"

#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/core/World.h"

namespace engine {

namespace {

constexpr std::uint16_t FORMAT_PCM = 1;
constexpr std::uint16_t FORMAT_EXTENSIBLE = 0xFFFE;

std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
std::uint32_t U32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) | (static_cast<std::uint32_t>(p[2]) << 16) |
           (static_cast<std::uint32_t>(p[3]) << 24);
}
bool IsId(const std::uint8_t* p, const char* id) { return std::memcmp(p, id, 4) == 0; }

struct Format {
    std::uint16_t encoding = 0;
    int channels = 0;
    int frequency = 0;
    int bits = 0;
    int blockAlign = 0;
};

// Empty when the chunk is fine, else what is wrong with it.
std::string ReadFormat(std::span<const std::uint8_t> chunk, Format& out) {
    if (chunk.size() < 16) return "the fmt chunk is too short (" + std::to_string(chunk.size()) + " bytes)";
    const std::uint8_t* p = chunk.data();
    out.encoding = U16(p);
    out.channels = U16(p + 2);
    out.frequency = static_cast<int>(U32(p + 4));
    out.blockAlign = U16(p + 12);
    out.bits = U16(p + 14);
    // The extensible form names the real encoding in the first two bytes of its sub-format.
    if (out.encoding == FORMAT_EXTENSIBLE && chunk.size() >= 26) out.encoding = U16(p + 24);
    if (out.encoding != FORMAT_PCM) return "unsupported encoding " + std::to_string(out.encoding) + " (only PCM is read)";
    if (out.channels != 1 && out.channels != 2)
        return "unsupported channel count " + std::to_string(out.channels) + " (mono or stereo only)";
    if (out.bits != 8 && out.bits != 16) return "unsupported sample size of " + std::to_string(out.bits) + " bits (8 or 16 only)";
    if (out.frequency <= 0) return "sample rate " + std::to_string(out.frequency) + " is not positive";
    if (out.blockAlign != out.channels * out.bits / 8)
        return "block size " + std::to_string(out.blockAlign) + " does not match " + std::to_string(out.channels) +
               " channels of " + std::to_string(out.bits) + " bits";
    return {};
}

/// Where a WAV file's parts lie.
struct Layout {
    Format format;
    std::size_t dataOffset = 0;
    std::size_t dataSize = 0;
};

/// Fills `out` with `out.size()` bytes at `offset`; false when it cannot.
using ReadAt = std::function<bool(std::size_t offset, std::span<std::uint8_t> out)>;

/// Walks the chunks of a WAV of `total` bytes, reading only the chunk headers and the format.
Result<Layout> ReadLayout(std::size_t total, const ReadAt& read) {
    std::uint8_t riff[12];
    if (total < 12 || !read(0, riff) || !IsId(riff, "RIFF") || !IsId(riff + 8, "WAVE")) {
        return Fail("not a WAV file (no RIFF/WAVE header)");
    }
    Layout layout;
    bool format = false;
    bool data = false;
    std::size_t at = 12;
    while (at + 8 <= total) {
        std::uint8_t header[8];
        if (!read(at, header)) return Fail("cannot be read past byte " + std::to_string(at));
        const std::size_t size = U32(header + 4);
        const std::size_t left = total - at - 8;
        const std::string id(reinterpret_cast<const char*>(header), 4);
        if (size > left) {
            return Fail("truncated: the \"" + id + "\" chunk declares " + std::to_string(size) + " bytes but only " +
                        std::to_string(left) + " follow");
        }
        if (id == "fmt ") {
            std::vector<std::uint8_t> body(size);
            if (!read(at + 8, body)) return Fail("cannot be read past byte " + std::to_string(at));
            layout.format = {};
            std::string error = ReadFormat(body, layout.format);
            if (!error.empty()) return Fail(std::move(error));
            format = true;
        } else if (id == "data") {
            layout.dataOffset = at + 8;
            layout.dataSize = size;
            data = true;
        }
        at += 8 + size + (size & 1);  // chunks are padded to an even size
    }
    if (!format) return Fail("no fmt chunk");
    if (!data) return Fail("no data chunk");
    return layout;
}

}  // namespace

AudioClip::AudioClip(std::string name, int channels, int frequency, int bitsPerSample, std::vector<std::uint8_t> data)
    : m_name(std::move(name)),
      m_channels(channels),
      m_frequency(frequency),
      m_bitsPerSample(bitsPerSample),
      m_data(std::move(data)) {
    if ((channels != 1 && channels != 2) || (bitsPerSample != 8 && bitsPerSample != 16) || frequency <= 0)
        throw std::invalid_argument("AudioClip: mono or stereo 8- or 16-bit PCM at a positive rate only");
    m_dataBytes = m_data.size() / GetFrameSize() * GetFrameSize();
    m_data.resize(m_dataBytes);
}

AudioClip::AudioClip(PrivateTag, std::string name, int channels, int frequency, int bitsPerSample, std::size_t dataBytes,
                     Pending pending)
    : m_name(std::move(name)),
      m_channels(channels),
      m_frequency(frequency),
      m_bitsPerSample(bitsPerSample),
      m_pending(std::move(pending)) {
    m_dataBytes = dataBytes / GetFrameSize() * GetFrameSize();
}

const std::vector<std::uint8_t>& AudioClip::GetData() const {
    if (m_pending) std::call_once(m_read, [this] { ReadPending(); });
    return m_data;
}

void AudioClip::ReadPending() const {
    std::vector<std::uint8_t> data(m_dataBytes);
    std::ifstream in(m_pending->file, std::ios::binary);
    in.seekg(static_cast<std::streamoff>(m_pending->offset));
    in.read(reinterpret_cast<char*>(data.data()), static_cast<std::streamsize>(data.size()));
    // A file changed or gone since the load plays silence of the same length.
    if (!in) std::fill(data.begin(), data.end(), m_bitsPerSample == 8 ? 0x80 : 0);
    m_data = std::move(data);
}

Result<std::shared_ptr<const AudioClip>> AudioClip::ParseWav(std::span<const std::uint8_t> bytes, std::string name) {
    const auto layout = ReadLayout(bytes.size(), [&](std::size_t offset, std::span<std::uint8_t> out) {
        std::memcpy(out.data(), bytes.data() + offset, out.size());
        return true;
    });
    if (!layout.Ok()) return Fail(layout.Error());
    const Layout& l = layout.Value();
    const auto data = bytes.subspan(l.dataOffset, l.dataSize);
    return std::shared_ptr<const AudioClip>(std::make_shared<AudioClip>(std::move(name), l.format.channels, l.format.frequency,
                                                                        l.format.bits,
                                                                        std::vector<std::uint8_t>(data.begin(), data.end())));
}

Result<std::shared_ptr<const AudioClip>> AudioClip::LoadWav(const std::filesystem::path& file, std::string name) {
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return Fail(file.string() + ": cannot be read");
    const auto total = static_cast<std::size_t>(in.tellg());
    const auto layout = ReadLayout(total, [&](std::size_t offset, std::span<std::uint8_t> out) {
        in.seekg(static_cast<std::streamoff>(offset));
        in.read(reinterpret_cast<char*>(out.data()), static_cast<std::streamsize>(out.size()));
        return static_cast<bool>(in);
    });
    if (!layout.Ok()) return Fail(file.string() + ": " + layout.Error());
    const Layout& l = layout.Value();
    return std::shared_ptr<const AudioClip>(std::make_shared<AudioClip>(PrivateTag{}, std::move(name), l.format.channels,
                                                                        l.format.frequency, l.format.bits, l.dataSize,
                                                                        Pending{file, l.dataOffset}));
}

void FieldCodec<AudioClipPtr>::Read(const nlohmann::json& j, AudioClipPtr& out, FieldReadContext& ctx) {
    if (j.is_null()) {
        out.reset();
        return;
    }
    if (!j.is_string()) ctx.Fail("expected a sound path such as \"Sounds/click\", got " + detail::DescribeJson(j));
    // Clips are cached per world; the prefab being read belongs to the current one.
    World* world = World::Current();
    if (!world || &Resources::Of(*world) != ctx.GetResources())
        ctx.Fail("sounds can only be read by the running world's resources");
    // A missing or broken sound is reported by the loader and leaves the field silent.
    out = AudioClipLoader::Of(*world).Load(j.get<std::string>()).ValueOr(nullptr);
}

}  // namespace engine
