#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Result.h"

namespace engine {

/// A sound held as interleaved little-endian PCM: 8-bit unsigned or 16-bit signed samples,
/// one or two channels.
///
/// A clip loaded from a file reads only the file's layout at once (so a broken file still fails
/// the load) and its samples on the first GetData, when it is first played: a scene's sounds that
/// never play take no memory. Should the file have become unreadable by then, the samples read
/// as silence of the clip's length.
///
/// Asset form, as a field value: a resource path "Sounds/click" (the file assets/Sounds/click.wav).
/// A missing or broken file is reported once and leaves the field empty (the sound stays silent);
/// only a value that is not a path fails the asset.
class AudioClip {
public:
    AudioClip(std::string name, int channels, int frequency, int bitsPerSample, std::vector<std::uint8_t> data);

    /// The clip of a WAV file's bytes (never null), or what is wrong with them.
    static Result<std::shared_ptr<const AudioClip>> ParseWav(std::span<const std::uint8_t> bytes, std::string name);
    /// As ParseWav for a file (never null), the samples read when first asked for; the failure
    /// names the file.
    static Result<std::shared_ptr<const AudioClip>> LoadWav(const std::filesystem::path& file, std::string name);

    const std::string& GetName() const { return m_name; }
    int GetChannels() const { return m_channels; }
    /// Sample frames per second.
    int GetFrequency() const { return m_frequency; }
    int GetBitsPerSample() const { return m_bitsPerSample; }
    /// Sample frames (one sample per channel each).
    std::size_t GetSamples() const { return m_dataBytes / GetFrameSize(); }
    /// Seconds at pitch 1.
    double GetLength() const { return static_cast<double>(GetSamples()) / m_frequency; }
    /// The samples (GetSamples() frames); a clip of a file reads them here the first time.
    /// Thread-safe.
    const std::vector<std::uint8_t>& GetData() const;

private:
    /// Where a file's samples wait to be read.
    struct Pending {
        std::filesystem::path file;
        std::uint64_t offset = 0;
    };
    struct PrivateTag {};

public:
    AudioClip(PrivateTag, std::string name, int channels, int frequency, int bitsPerSample, std::size_t dataBytes,
              Pending pending);

private:
    std::size_t GetFrameSize() const { return static_cast<std::size_t>(m_channels * m_bitsPerSample / 8); }
    void ReadPending() const;

    std::string m_name;
    int m_channels;
    int m_frequency;
    int m_bitsPerSample;
    std::size_t m_dataBytes = 0;  // whole frames only
    std::optional<Pending> m_pending;
    mutable std::once_flag m_read;
    mutable std::vector<std::uint8_t> m_data;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

template <>
struct FieldCodec<AudioClipPtr> {
    static constexpr bool DEFINED = true;
    static void Read(const nlohmann::json& j, AudioClipPtr& out, FieldReadContext& ctx);
    static void Copy(const AudioClipPtr& src, AudioClipPtr& dst, CloneContext&) { dst = src; }
};

}  // namespace engine
