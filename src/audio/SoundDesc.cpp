#include "src/audio/SoundDesc.h"

#include <limits>

namespace Vask {

namespace {

// 1 + a number drawn uniformly from [-variance/2, +variance/2].
float Vary(float variance, std::mt19937& rng) {
    const float half = variance / 2.0f;
    if (!(half > 0.0f)) return 1.0f;
    return 1.0f + std::uniform_real_distribution<float>(-half, half)(rng);
}

}  // namespace

void SoundDesc::Play(float vFactor, float delay, bool loop, std::mt19937& rng) {
    engine::AudioSource* s = source.Get();
    if (!s) return;
    if (!(s->GetVolume() > std::numeric_limits<float>::denorm_min())) return;
    s->SetVolume(volume * Vary(volumeVariance, rng) * vFactor);
    s->SetClip(clip);
    s->SetPitch(pitch * Vary(pitchVariance, rng));
    s->SetLoop(loop);
    if (delay <= 0.0f) s->Play();
    else s->PlayDelayed(delay);
}

}  // namespace Vask
