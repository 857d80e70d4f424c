#include "engine/audio/openal/OpenAlOutput.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/audio/NullAudioOutput.h"

namespace engine {

namespace {

// A PulseAudio or PipeWire server, or a playback device of ALSA.
bool HasSoundOutput() {
    if (std::getenv("PULSE_SERVER")) return true;
    std::error_code ec;
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
        const std::filesystem::path dir(runtime);
        if (std::filesystem::exists(dir / "pulse" / "native", ec) || std::filesystem::exists(dir / "pipewire-0", ec)) return true;
    }
    for (std::filesystem::directory_iterator it("/dev/snd", ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind("pcmC", 0) == 0 && name.back() == 'p') return true;
    }
    return false;
}

ALenum FormatOf(const AudioClip& clip) {
    if (clip.GetChannels() == 1) return clip.GetBitsPerSample() == 8 ? AL_FORMAT_MONO8 : AL_FORMAT_MONO16;
    return clip.GetBitsPerSample() == 8 ? AL_FORMAT_STEREO8 : AL_FORMAT_STEREO16;
}

}  // namespace

Result<std::unique_ptr<AudioOutput>> OpenAlOutput::Open() {
    // Without this, a machine with no sound card prints the audio library's complaints and
    // opens nothing. A driver list the user set is left alone.
    if (!std::getenv("ALSOFT_DRIVERS") && !HasSoundOutput())
        return std::unique_ptr<AudioOutput>(std::make_unique<NullAudioOutput>());
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) return Fail("no audio device could be opened; sounds are silent");
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return Fail("the audio device opened but gave no context; sounds are silent");
    }
    return std::unique_ptr<AudioOutput>(new OpenAlOutput(device, context));
}

OpenAlOutput::OpenAlOutput(ALCdevice* device, ALCcontext* context) : m_device(device), m_context(context) {
    const ALCchar* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    m_deviceName = name ? name : "";
    if (alcIsExtensionPresent(device, "ALC_SOFT_pause_device") == ALC_TRUE) {
        m_pauseDevice = reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device, "alcDevicePauseSOFT"));
        m_resumeDevice = reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device, "alcDeviceResumeSOFT"));
    }
}

OpenAlOutput::~OpenAlOutput() {
    MakeCurrent();
    for (auto& [clip, entry] : m_buffers) alDeleteBuffers(1, &entry.second);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(m_context);
    alcCloseDevice(m_device);
}

void OpenAlOutput::MakeCurrent() const {
    if (alcGetCurrentContext() != m_context) alcMakeContextCurrent(m_context);
}

AudioOutput::SourceId OpenAlOutput::CreateSource() {
    MakeCurrent();
    ALuint source = 0;
    alGetError();
    alGenSources(1, &source);
    return alGetError() == AL_NO_ERROR ? source : 0;
}

void OpenAlOutput::DeleteSource(SourceId source) {
    MakeCurrent();
    alSourceStop(source);
    alDeleteSources(1, &source);
}

ALuint OpenAlOutput::BufferOf(const AudioClipPtr& clip) {
    auto it = m_buffers.find(clip.get());
    if (it != m_buffers.end()) return it->second.second;
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    const auto& data = clip->GetData();
    alBufferData(buffer, FormatOf(*clip), data.data(), static_cast<ALsizei>(data.size()), clip->GetFrequency());
    m_buffers.emplace(clip.get(), std::pair{clip, buffer});
    return buffer;
}

void OpenAlOutput::Start(SourceId source, const AudioClipPtr& clip, double offset) {
    MakeCurrent();
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(BufferOf(clip)));
    alSourcef(source, AL_SEC_OFFSET, static_cast<ALfloat>(offset));
    alSourcePlay(source);
}

void OpenAlOutput::SetParams(SourceId source, float gain, float pitch, bool loop) {
    MakeCurrent();
    alSourcef(source, AL_GAIN, gain);
    alSourcef(source, AL_PITCH, pitch);
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlOutput::Pause(SourceId source) {
    MakeCurrent();
    alSourcePause(source);
}

void OpenAlOutput::Resume(SourceId source) {
    MakeCurrent();
    alSourcePlay(source);
}

void OpenAlOutput::Stop(SourceId source) {
    MakeCurrent();
    alSourceStop(source);
}

AudioOutput::SourceState OpenAlOutput::GetState(SourceId source) const {
    MakeCurrent();
    ALint state = AL_INITIAL;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return SourceState::Playing;
    if (state == AL_PAUSED) return SourceState::Paused;
    return SourceState::Idle;
}

void OpenAlOutput::SetPaused(bool paused) {
    if (!m_pauseDevice || !m_resumeDevice) return;
    if (paused) m_pauseDevice(m_device);
    else m_resumeDevice(m_device);
}

}  // namespace engine
