#pragma once

#include <map>

#include "engine/audio/AudioOutput.h"

namespace engine {

/// The output of a machine with no sound: it keeps each source's state and makes no sound.
/// It has no clock, so a sound ends when its source is stopped (AudioSource stops it when its
/// own model says the clip is over).
class NullAudioOutput final : public AudioOutput {
public:
    static constexpr const char* DEVICE_NAME = "null";

    const std::string& GetDeviceName() const override { return m_deviceName; }
    SourceId CreateSource() override;
    void DeleteSource(SourceId source) override;
    void Start(SourceId source, const AudioClipPtr& clip, double offset) override;
    void SetParams(SourceId, float, float, bool) override {}
    void Pause(SourceId source) override;
    void Resume(SourceId source) override;
    void Stop(SourceId source) override;
    SourceState GetState(SourceId source) const override;
    void SetPaused(bool) override {}

private:
    // Moves an existing source from `from` to `to`; anything else is left as it is.
    void Change(SourceId source, SourceState from, SourceState to);

    std::string m_deviceName = DEVICE_NAME;
    SourceId m_lastSource = 0;
    std::map<SourceId, SourceState> m_sources;
};

}  // namespace engine
