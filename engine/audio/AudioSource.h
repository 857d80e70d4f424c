#pragma once

#include "engine/assets/Fields.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioOutput.h"
#include "engine/core/Component.h"

namespace engine {

/// Plays a clip with a volume, a pitch and optional looping, now or after a delay.
///
/// Its state (playing, where in the clip) follows the clip's length, the pitch and the
/// looping against the world's sound clock (AudioDevice), whether or not a sound card is
/// there: a run without one sees the same playing flag. Disabling it stops it.
class AudioSource : public Component {
public:
    /// Pitch below this plays at this (a stopped clock would never end the sound).
    static constexpr float MIN_PITCH = 0.01f;

    const AudioClipPtr& GetClip() const { return m_clip; }
    /// A new clip stops the source.
    void SetClip(AudioClipPtr clip);
    float GetVolume() const { return m_volume; }
    /// 0 to 1.
    void SetVolume(float volume);
    float GetPitch() const { return m_pitch; }
    /// Playback speed; a playing sound carries on from where it is.
    void SetPitch(float pitch);
    bool GetLoop() const { return m_loop; }
    void SetLoop(bool loop);

    /// From the start of the clip; nothing without a clip.
    void Play();
    /// As Play, `delay` seconds from now; the source counts as playing while it waits.
    void PlayDelayed(float delay);
    void Stop();
    bool IsPlaying() const;
    /// Seconds into the clip; 0 while a delayed start waits and when stopped.
    double GetTime() const;
    /// Whether the sound card is playing it now (false without a device).
    bool IsOutputPlaying() const;

    AudioClipPtr m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    /// Plays each time the component is enabled.
    bool m_playOnAwake = false;
    VINTREL_FIELDS(AudioSource, m_clip, m_volume, m_pitch, m_loop, m_playOnAwake)

    void OnFieldsChanged() override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnUpdate() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    double Now() const;
    float EffectivePitch() const;
    /// Seconds into the clip at sound time `now`, not wrapped for loops.
    double Position(double now) const;
    /// Makes the sound card follow the state above.
    void SyncOutput();
    void ReleaseOutput();

    bool m_playing = false;
    double m_start = 0;  // sound time at which the clip's start plays
    AudioOutput::SourceId m_outputSource = 0;
    bool m_outputPending = false;  // a start the sound card has not been given yet
};

}  // namespace engine
