#include "src/audio/GameSounds.h"

#include <algorithm>

#include "engine/assets/Resources.h"
#include "engine/audio/AudioClipLoader.h"
#include "engine/core/World.h"
#include "src/audio/GameMusic.h"
#include "src/audio/VaskAudioManager.h"
#include "src/audio/VaskMusicSave.h"

namespace Tamprig {

namespace {

struct Entry {
    const char* name;
    const char* file;  // under assets/Sounds; "Click" and "click" must not differ by case only
    float volume;
    float pitchVariance;
};

constexpr Entry TABLE[] = {
    {GameSounds::CLICK, "Click", 0.8f, 0.0f},
    {GameSounds::BUTTON_CLICK, "ButtonClick", 0.8f, 0.0f},
    {GameSounds::WORK, "Work", 0.6f, 0.0f},
    {GameSounds::THUD, "Thud", 1.0f, 0.15f},
    {GameSounds::CRACK, "Crack", 1.0f, 0.1f},
    {GameSounds::WIN, "Win", 0.9f, 0.0f},
    {GameSounds::GOOD, "Good", 0.7f, 0.0f},
    {GameSounds::GREAT, "Great", 0.7f, 0.0f},
    {GameSounds::PERFECT, "Perfect", 0.7f, 0.0f},
    {"Streak2", "Streak2", 0.7f, 0.0f},
    {"Streak3", "Streak3", 0.7f, 0.0f},
    {"Streak4", "Streak4", 0.7f, 0.0f},
    {"Streak5", "Streak5", 0.7f, 0.0f},
    {"Streak6", "Streak6", 0.7f, 0.0f},
    // Under the game's sounds.
    {GameMusic::MUSIC, "Music", 0.45f, 0.0f},
};

}  // namespace

Vask::VaskAudioManager* GameSounds::Install(engine::World& world) {
    if (Vask::VaskAudioManager::instance) return Vask::VaskAudioManager::instance;
    if (auto* placed = world.FindObjectOfType<Vask::VaskAudioManager>()) return placed;

    // What the start-up loaders do before anything plays.
    Vask::VaskMusicSave::Init();
    engine::SceneObject& object = world.CreateObject("AudioManager");
    auto& manager = object.AddComponent<Vask::VaskAudioManager>();
    std::string missing;
    for (const Entry& entry : TABLE) {
        Vask::SoundDesc desc;
        desc.name = entry.name;
        desc.volume = entry.volume;
        desc.pitchVariance = entry.pitchVariance;
        const std::string path = std::string("Sounds/") + entry.file;
        if (engine::Resources::Of(world).Exists(path, ".wav"))
            desc.clip = engine::AudioClipLoader::Of(world).Load(path).ValueOr(nullptr);
        else missing += (missing.empty() ? "" : ", ") + path;
        manager.sounds.push_back(std::move(desc));
    }
    object.AddComponent<GameMusic>();
    if (!missing.empty())
        world.GetLog().Report("sounds missing (" + missing + " under " + engine::Resources::Of(world).GetRoot().string() +
                              "); they stay silent. The build makes them with tools/sounds/make_sounds.sh.");
    return &manager;
}

void GameSounds::Play(const char* name) { Vask::VaskAudioManager::Play(name, 1, 0, false); }

bool GameSounds::IsWorking() {
    const Vask::VaskAudioManager* manager = Vask::VaskAudioManager::instance;
    if (!manager) return false;
    return std::any_of(manager->m_loopAudios.begin(), manager->m_loopAudios.end(),
                       [&](std::size_t i) { return i < manager->sounds.size() && manager->sounds[i].name == WORK; });
}

void GameSounds::SetWorking(bool working) {
    if (!working) {
        while (IsWorking()) Vask::VaskAudioManager::StopLoopSound(WORK);
        return;
    }
    // The manager appends a loop each time it starts one; one is enough.
    if (!IsWorking()) Vask::VaskAudioManager::Play(WORK, 1, 0, true);
}

}  // namespace Tamprig
