#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

/// Where the sources are heard: a sound card (audio/openal) or nothing (NullAudioOutput).
/// Nothing here keeps game state; the sources' model (AudioSource) decides what plays, an
/// output only makes it heard.
///
/// Contract:
/// - Source ids are never 0; 0 means "no source" (CreateSource when none is left).
/// - Start plays a clip from an offset; Pause holds a playing source, Resume carries a paused
///   one on; Stop makes any source idle. A call on an idle source that cannot apply is ignored.
/// - SetPaused holds or releases the whole output at once; the sources are paused one by one as
///   well, so it only makes the hold immediate.
class AudioOutput {
public:
    using SourceId = std::uint32_t;
    enum class SourceState { Idle, Playing, Paused };

    virtual ~AudioOutput() = default;
    AudioOutput() = default;
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    virtual const std::string& GetDeviceName() const = 0;

    /// A new source, or 0 when the output has none left.
    virtual SourceId CreateSource() = 0;
    virtual void DeleteSource(SourceId source) = 0;
    /// Plays `clip` from `offset` seconds.
    virtual void Start(SourceId source, const AudioClipPtr& clip, double offset) = 0;
    virtual void SetParams(SourceId source, float gain, float pitch, bool loop) = 0;
    virtual void Pause(SourceId source) = 0;
    virtual void Resume(SourceId source) = 0;
    virtual void Stop(SourceId source) = 0;
    virtual SourceState GetState(SourceId source) const = 0;
    virtual void SetPaused(bool paused) = 0;
};

}  // namespace engine
