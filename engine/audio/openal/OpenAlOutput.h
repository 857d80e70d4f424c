#pragma once

#include <map>
#include <memory>
#include <string>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/audio/AudioClip.h"

namespace engine {

/// The sound card as OpenAL Soft sees it: one device and context, a buffer per clip, and
/// sources handed out to AudioSource components. Nothing here keeps game state; the
/// sources' model (AudioSource) decides what plays, this only makes it heard.
class AudioOutput {
public:
    enum class SourceState { Idle, Playing, Paused };

    /// The system's default device. On a machine with neither a sound card nor a sound
    /// server, OpenAL Soft's null backend (it mixes and discards), chosen before the library
    /// first looks for backends. nullptr, with `message` saying why, when nothing opens.
    static std::unique_ptr<AudioOutput> Open(std::string& message);
    ~AudioOutput();
    AudioOutput(const AudioOutput&) = delete;
    AudioOutput& operator=(const AudioOutput&) = delete;

    const std::string& GetDeviceName() const { return m_deviceName; }

    /// A new source, or 0 when the device has none left.
    ALuint CreateSource();
    void DeleteSource(ALuint source);
    /// Plays `clip` from `offset` seconds.
    void Start(ALuint source, const AudioClipPtr& clip, double offset);
    void SetParams(ALuint source, float gain, float pitch, bool loop);
    void Pause(ALuint source);
    void Resume(ALuint source);
    void Stop(ALuint source);
    SourceState GetState(ALuint source) const;
    /// Holds or releases the whole output at once.
    void SetPaused(bool paused);

private:
    AudioOutput(ALCdevice* device, ALCcontext* context);
    ALuint BufferOf(const AudioClipPtr& clip);
    void MakeCurrent() const;

    ALCdevice* m_device;
    ALCcontext* m_context;
    std::string m_deviceName;
    // From the device-pause extension; null when the library lacks it.
    LPALCDEVICEPAUSESOFT m_pauseDevice = nullptr;
    LPALCDEVICERESUMESOFT m_resumeDevice = nullptr;
    // Clips are kept alive with their buffers, so an address is never reused for another clip.
    std::map<const AudioClip*, std::pair<AudioClipPtr, ALuint>> m_buffers;
};

}  // namespace engine
