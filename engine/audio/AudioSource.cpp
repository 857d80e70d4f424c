#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/World.h"

namespace engine {

double AudioSource::Now() const { return AudioDevice::Of(GetWorld()).Now(); }

float AudioSource::EffectivePitch() const { return std::max(m_pitch, MIN_PITCH); }

double AudioSource::Position(double now) const { return std::max(0.0, now - m_start) * EffectivePitch(); }

void AudioSource::SetClip(AudioClipPtr clip) {
    if (clip == m_clip) return;
    Stop();
    m_clip = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
    m_volume = std::clamp(volume, 0.0f, 1.0f);
    SyncOutput();
}

void AudioSource::SetPitch(float pitch) {
    const double now = Now();
    const double position = Position(now);
    const bool started = m_playing && now > m_start;
    m_pitch = pitch;
    if (started) m_start = now - position / EffectivePitch();
    SyncOutput();
}

void AudioSource::SetLoop(bool loop) {
    if (loop == m_loop) return;
    const double now = Now();
    if (IsPlaying() && now > m_start) {
        // Looping counted whole turns of the clip; from here on only the current one matters.
        const double position = std::fmod(Position(now), m_clip->GetLength());
        m_start = now - position / EffectivePitch();
    }
    m_loop = loop;
    SyncOutput();
}

void AudioSource::Play() { PlayDelayed(0.0f); }

void AudioSource::PlayDelayed(float delay) {
    m_playing = m_clip && m_clip->GetSamples() > 0;
    m_start = Now() + std::max(0.0f, delay);
    m_outputPending = m_playing;
    SyncOutput();
}

void AudioSource::Stop() {
    m_playing = false;
    m_outputPending = false;
    // Also when disabled: the sound card must not carry on.
    if (m_outputSource) AudioDevice::Of(GetWorld()).GetOutput()->Stop(m_outputSource);
}

bool AudioSource::IsPlaying() const {
    if (!m_playing) return false;
    return m_loop || Position(Now()) < m_clip->GetLength();
}

double AudioSource::GetTime() const {
    if (!IsPlaying()) return 0.0;
    const double position = Position(Now());
    return m_loop ? std::fmod(position, m_clip->GetLength()) : position;
}

bool AudioSource::IsOutputPlaying() const {
    if (!m_outputSource) return false;
    return AudioDevice::Of(GetWorld()).GetOutput()->GetState(m_outputSource) == AudioOutput::SourceState::Playing;
}

void AudioSource::SyncOutput() {
    if (!TryGetObject() || !IsActiveAndEnabled()) return;
    AudioDevice& device = AudioDevice::Of(GetWorld());
    AudioOutput* output = device.GetOutput();
    if (!output) return;
    if (!IsPlaying()) {
        m_outputPending = false;
        if (m_outputSource) output->Stop(m_outputSource);
        return;
    }
    if (!m_outputSource) m_outputSource = output->CreateSource();
    if (!m_outputSource) return;
    output->SetParams(m_outputSource, m_volume, EffectivePitch(), m_loop);
    const AudioOutput::SourceState state = output->GetState(m_outputSource);
    if (device.IsHeld()) {
        if (state == AudioOutput::SourceState::Playing) output->Pause(m_outputSource);
        return;
    }
    const double now = device.Now();
    if (m_outputPending) {
        if (now < m_start) return;
        output->Start(m_outputSource, m_clip, std::fmod(Position(now), m_clip->GetLength()));
        m_outputPending = false;
    } else if (state == AudioOutput::SourceState::Paused) {
        output->Resume(m_outputSource);
    }
}

void AudioSource::ReleaseOutput() {
    if (!m_outputSource) return;
    if (AudioOutput* output = AudioDevice::Of(GetWorld()).GetOutput()) output->DeleteSource(m_outputSource);
    m_outputSource = 0;
}

void AudioSource::OnFieldsChanged() { m_volume = std::clamp(m_volume, 0.0f, 1.0f); }

void AudioSource::OnEnable() {
    if (m_playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnUpdate() { SyncOutput(); }

void AudioSource::OnDestroy() { ReleaseOutput(); }

void AudioSource::OnApplicationPause(bool paused) { AudioDevice::Of(GetWorld()).SetApplicationPaused(paused); }

}  // namespace engine

VINTREL_COMPONENT(engine::AudioSource)
