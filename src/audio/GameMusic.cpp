#include "src/audio/GameMusic.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/audio/VaskAudioManager.h"
#include "src/audio/VaskMusicSave.h"

VINTREL_COMPONENT(Tamprig::GameMusic)

namespace Tamprig {

namespace {

Vask::SoundDesc* FindMusic() {
    Vask::VaskAudioManager* manager = Vask::VaskAudioManager::instance;
    if (!manager) return nullptr;
    for (Vask::SoundDesc& desc : manager->sounds)
        if (desc.name == GameMusic::MUSIC) return &desc;
    return nullptr;
}

}  // namespace

bool GameMusic::IsWanted() { return Vask::VaskMusicSave::SoundIsOn() && Vask::VaskMusicSave::MusicIsOn(); }

bool GameMusic::IsPlaying() const { return m_source && m_source->IsPlaying(); }

void GameMusic::OnStart() {
    engine::AudioSource& source = GetObject().AddComponent<engine::AudioSource>();
    source.m_playOnAwake = false;
    m_source.Reset(&source);
}

void GameMusic::OnUpdate() {
    const bool wanted = IsWanted();
    if (wanted && !IsPlaying()) Start();
    else if (!wanted && IsPlaying()) Stop();
}

void GameMusic::OnDestroy() {
    if (IsPlaying()) m_source->Stop();
}

void GameMusic::Start() {
    Vask::SoundDesc* desc = FindMusic();
    if (!desc || !desc->clip || !m_source) return;
    desc->source = m_source;
    desc->Play(Vask::VaskAudioManager::VolumeFactor(), 0.0f, true, Vask::VaskAudioManager::instance->m_random);
    if (IsPlaying()) GetWorld().TraceEvent("music", {{"playing", true}});
}

void GameMusic::Stop() {
    m_source->Stop();
    GetWorld().TraceEvent("music", {{"playing", false}});
}

}  // namespace Tamprig
