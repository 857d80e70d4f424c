#include "src/audio/VaskAudioManager.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <stdexcept>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/audio/VaskMusicSave.h"

VINTREL_COMPONENT(Vask::VaskAudioManager)

namespace Vask {

VaskAudioManager* VaskAudioManager::instance = nullptr;

VaskAudioManager::State& VaskAudioManager::GetState() {
    engine::World* world = engine::World::Current();
    if (!world) throw std::logic_error("VaskAudioManager used with no world running");
    return world->GetState<State>();
}

float VaskAudioManager::VolumeFactor() { return GetState().m_volumeFactor; }

void VaskAudioManager::SetVolumeFactor(float factor) { GetState().m_volumeFactor = factor; }

bool VaskAudioManager::CanPlay() { return instance && VaskMusicSave::SoundIsOn(); }

void VaskAudioManager::OnCreate() {
    if (!instance) {
        instance = this;
        GetWorld().KeepAcrossSceneLoads(GetObject());
    } else if (instance != this) {
        m_isDuplicate = true;
        GetWorld().Destroy(GetObject());
    }
}

void VaskAudioManager::OnStart() {
    if (m_isDuplicate) return;
    instance = this;
    for (int i = 0; i < AUDIO_SOURCE_COUNT; ++i) {
        engine::AudioSource& source = GetObject().AddComponent<engine::AudioSource>();
        source.m_playOnAwake = false;
        m_audioSources.emplace_back(&source);
    }
    m_playingAudios.clear();
}

void VaskAudioManager::OnUpdate() {
    for (std::size_t i = m_playingAudios.size(); i-- > 0;) {
        const std::size_t entry = m_playingAudios[i];
        const engine::AudioSource* source = entry < sounds.size() ? sounds[entry].source.Get() : nullptr;
        if (!source || !source->IsPlaying()) m_playingAudios.erase(m_playingAudios.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

void VaskAudioManager::OnDestroy() {
    if (instance != this) return;
    while (!m_loopAudios.empty()) {
        StopEntry(m_loopAudios.front());
        m_loopAudios.erase(m_loopAudios.begin());
    }
    instance = nullptr;
}

int VaskAudioManager::Find(const std::string& name) const {
    for (std::size_t i = 0; i < sounds.size(); ++i)
        if (sounds[i].name == name) return static_cast<int>(i);
    return -1;
}

int VaskAudioManager::PlayOne(const std::string& sound, float factor, float delay, bool loop) {
    const int index = Find(sound);
    if (index < 0) return -1;
    SoundDesc& desc = sounds[static_cast<std::size_t>(index)];
    // Before the first frame the pool is empty and the sound finds no source.
    const std::size_t slot = static_cast<std::size_t>(m_audioSourceIndex % AUDIO_SOURCE_COUNT);
    ++m_audioSourceIndex;
    desc.source = slot < m_audioSources.size() ? m_audioSources[slot] : engine::Ref<engine::AudioSource>();
    desc.Play(VolumeFactor() * factor, delay, loop, m_random);
    if (loop) m_loopAudios.push_back(static_cast<std::size_t>(index));
    return index;
}

void VaskAudioManager::StopEntry(std::size_t index) {
    if (index >= sounds.size()) return;
    if (engine::AudioSource* source = sounds[index].source.Get()) source->Stop();
}

void VaskAudioManager::Play(const std::string& sound, float factor, float delay, bool loop) {
    if (!CanPlay()) return;
    instance->PlayOne(sound, factor, delay, loop);
}

void VaskAudioManager::PlayRandom(const std::string& sound, int count, float factor, float delay, bool loop) {
    if (count < 1) throw std::invalid_argument("VaskAudioManager::PlayRandom: count must be at least 1");
    if (!CanPlay()) return;
    const int r = std::uniform_int_distribution<int>(0, 999999)(instance->m_random);
    char variant[16];
    std::snprintf(variant, sizeof variant, "%02d", r % count + 1);
    instance->PlayOne(sound + variant, factor, delay, loop);
}

void VaskAudioManager::PlayAndSave(const std::string& sound, float factor, float delay, bool loop) {
    if (!CanPlay()) return;
    const int index = instance->PlayOne(sound, factor, delay, loop);
    if (index < 0) return;
    auto& playing = instance->m_playingAudios;
    if (std::find(playing.begin(), playing.end(), static_cast<std::size_t>(index)) == playing.end())
        playing.push_back(static_cast<std::size_t>(index));
}

void VaskAudioManager::StopLoopSound(const std::string& s) {
    if (!instance) return;
    auto& loops = instance->m_loopAudios;
    const auto& table = instance->sounds;
    const auto it =
        std::find_if(loops.begin(), loops.end(), [&](std::size_t i) { return i < table.size() && table[i].name == s; });
    if (it == loops.end()) return;
    instance->StopEntry(*it);
    loops.erase(it);
}

void VaskAudioManager::StopSound(const std::string& s, bool isContains) {
    if (!instance) return;
    const auto& table = instance->sounds;
    auto matches = [&](std::size_t i) {
        if (i >= table.size()) return false;
        return isContains ? table[i].name.find(s) != std::string::npos : table[i].name == s;
    };
    for (auto* list : {&instance->m_playingAudios, &instance->m_loopAudios}) {
        const auto it = std::find_if(list->begin(), list->end(), matches);
        if (it == list->end()) continue;
        instance->StopEntry(*it);
        list->erase(it);
        return;
    }
}

void VaskAudioManager::StopAllSounds() {
    if (!instance) return;
    for (std::size_t index : instance->m_loopAudios) instance->StopEntry(index);
    instance->m_loopAudios.clear();
}

void VaskAudioManager::ButtonClicked() { Play("click", 1, 0, false); }

std::string VaskAudioManager::Random(const std::string& sound, int count) {
    if (count < 1) throw std::invalid_argument("VaskAudioManager::Random: count must be at least 1");
    engine::World* world = instance ? &instance->GetWorld() : engine::World::Current();
    if (!world) throw std::logic_error("VaskAudioManager::Random used with no world running");
    return sound + std::to_string(std::uniform_int_distribution<int>(1, count)(world->GetRandom()));
}

}  // namespace Vask
