#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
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
/// Asset form, as a field value: a resource path "Sounds/click" (the file assets/Sounds/click.wav).
/// A missing or broken file is reported once and leaves the field empty (the sound stays silent);
/// only a value that is not a path fails the asset.
class AudioClip {
public:
    AudioClip(std::string name, int channels, int frequency, int bitsPerSample, std::vector<std::uint8_t> data);

    /// The clip of a WAV file's bytes (never null), or what is wrong with them.
    static Result<std::shared_ptr<const AudioClip>> ParseWav(std::span<const std::uint8_t> bytes, std::string name);
    /// As ParseWav for a file (never null); the failure names the file.
    static Result<std::shared_ptr<const AudioClip>> LoadWav(const std::filesystem::path& file, std::string name);

    const std::string& GetName() const { return m_name; }
    int GetChannels() const { return m_channels; }
    /// Sample frames per second.
    int GetFrequency() const { return m_frequency; }
    int GetBitsPerSample() const { return m_bitsPerSample; }
    /// Sample frames (one sample per channel each).
    std::size_t GetSamples() const { return m_data.size() / GetFrameSize(); }
    /// Seconds at pitch 1.
    double GetLength() const { return static_cast<double>(GetSamples()) / m_frequency; }
    const std::vector<std::uint8_t>& GetData() const { return m_data; }

private:
    std::size_t GetFrameSize() const { return static_cast<std::size_t>(m_channels * m_bitsPerSample / 8); }

    std::string m_name;
    int m_channels;
    int m_frequency;
    int m_bitsPerSample;
    std::vector<std::uint8_t> m_data;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

template <>
struct FieldCodec<AudioClipPtr> {
    static constexpr bool DEFINED = true;
    static void Read(const nlohmann::json& j, AudioClipPtr& out, FieldReadContext& ctx);
    static void Copy(const AudioClipPtr& src, AudioClipPtr& dst, CloneContext&) { dst = src; }
};

}  // namespace engine
