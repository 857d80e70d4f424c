#pragma once

#include <random>
#include <string>

#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"

namespace Vask {

/// One named sound of the audio manager's table, with its volume and pitch and how much
/// each play may vary them.
class SoundDesc {
public:
    std::string name;
    engine::AudioClipPtr clip;
    float volume = 1.0f;
    /// Each play multiplies the volume by a factor drawn from [1 - v/2, 1 + v/2].
    float volumeVariance = 0.0f;
    float pitch = 1.0f;
    float pitchVariance = 0.0f;
    /// The pool source the sound last played on.
    engine::Ref<engine::AudioSource> source;
    VINTREL_FIELDS(SoundDesc, name, clip, volume, volumeVariance, pitch, pitchVariance, source)

    /// Plays on `source`, unless it is missing or its volume is 0 (a source keeps the
    /// volume of its last play, so one left at 0 skips every later play).
    void Play(float vFactor, float delay, bool loop, std::mt19937& rng);
};

}  // namespace Vask
