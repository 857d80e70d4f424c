#pragma once

#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/audio/AudioOutput.h"
#include "engine/core/Result.h"

namespace engine {

static_assert(std::is_same_v<ALuint, AudioOutput::SourceId>, "OpenAL names sources with our ids");

/// The sound card as OpenAL Soft sees it: one device and context, a buffer per clip, and
/// sources handed out to AudioSource components.
class OpenAlOutput final : public AudioOutput {
public:
    /// The system's default device. On a machine with neither a sound card nor a sound server
    /// the null output, unless the user set OpenAL Soft's driver list (ALSOFT_DRIVERS): then
    /// that list is what opens. Fails, saying why, when nothing opens.
    static Result<std::unique_ptr<AudioOutput>> Open();
    ~OpenAlOutput() override;

    const std::string& GetDeviceName() const override { return m_deviceName; }
    SourceId CreateSource() override;
    void DeleteSource(SourceId source) override;
    void Start(SourceId source, const AudioClipPtr& clip, double offset) override;
    void SetParams(SourceId source, float gain, float pitch, bool loop) override;
    void Pause(SourceId source) override;
    void Resume(SourceId source) override;
    void Stop(SourceId source) override;
    SourceState GetState(SourceId source) const override;
    void SetPaused(bool paused) override;

private:
    OpenAlOutput(ALCdevice* device, ALCcontext* context);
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
