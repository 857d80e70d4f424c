#include "engine/audio/NullAudioOutput.h"

namespace engine {

AudioOutput::SourceId NullAudioOutput::CreateSource() {
    const SourceId source = ++m_lastSource;
    m_sources.emplace(source, SourceState::Idle);
    return source;
}

void NullAudioOutput::DeleteSource(SourceId source) { m_sources.erase(source); }

void NullAudioOutput::Start(SourceId source, const AudioClipPtr& clip, double) {
    auto it = m_sources.find(source);
    if (it != m_sources.end() && clip) it->second = SourceState::Playing;
}

void NullAudioOutput::Change(SourceId source, SourceState from, SourceState to) {
    auto it = m_sources.find(source);
    if (it != m_sources.end() && it->second == from) it->second = to;
}

void NullAudioOutput::Pause(SourceId source) { Change(source, SourceState::Playing, SourceState::Paused); }

void NullAudioOutput::Resume(SourceId source) { Change(source, SourceState::Paused, SourceState::Playing); }

void NullAudioOutput::Stop(SourceId source) {
    auto it = m_sources.find(source);
    if (it != m_sources.end()) it->second = SourceState::Idle;
}

AudioOutput::SourceState NullAudioOutput::GetState(SourceId source) const {
    auto it = m_sources.find(source);
    return it == m_sources.end() ? SourceState::Idle : it->second;
}

}  // namespace engine
