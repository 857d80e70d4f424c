#include "engine/audio/AudioDevice.h"

#include "engine/audio/AudioOutput.h"
#include "engine/audio/NullAudioOutput.h"
#include "engine/core/World.h"

namespace engine {

AudioDevice& AudioDevice::Of(World& world) {
    AudioDevice& device = world.GetState<AudioDevice>();
    device.m_world = &world;
    return device;
}

AudioDevice::AudioDevice() = default;
AudioDevice::~AudioDevice() = default;

AudioOutput* AudioDevice::GetOutput() {
    if (m_opened) return m_output.get();
    if (!m_world) return nullptr;
    m_opened = true;
    const bool realTime = m_world->GetTime().FixedFrameTime() <= 0;
    if (m_mode == Mode::Silent || (m_mode == Mode::Auto && !realTime)) return nullptr;
    if (!m_opener) {
        m_output = std::make_unique<NullAudioOutput>();
    } else {
        auto opened = m_opener();
        if (!opened.Ok()) {
            m_world->GetLog().Report("audio: " + opened.Error());
            return nullptr;
        }
        m_output = std::move(opened).Value();
    }
    if (IsHeld()) m_output->SetPaused(true);
    return m_output.get();
}

double AudioDevice::UnscaledNow() const { return m_world ? m_world->GetTime().UnscaledTime() : 0.0; }

double AudioDevice::Now() const { return (IsHeld() ? m_heldSince : UnscaledNow()) - m_heldTotal; }

void AudioDevice::SetPaused(bool paused) {
    const bool wasHeld = IsHeld();
    m_paused = paused;
    ApplyHold(wasHeld);
}

void AudioDevice::SetApplicationPaused(bool paused) {
    const bool wasHeld = IsHeld();
    m_applicationPaused = paused;
    ApplyHold(wasHeld);
}

void AudioDevice::ApplyHold(bool wasHeld) {
    const bool held = IsHeld();
    if (held == wasHeld) return;
    if (held) m_heldSince = UnscaledNow();
    else m_heldTotal += UnscaledNow() - m_heldSince;
    if (m_output) m_output->SetPaused(held);
}

}  // namespace engine
