#include "src/audio/VaskMusicSave.h"

#include <stdexcept>

#include "engine/audio/AudioDevice.h"
#include "engine/core/World.h"
#include "engine/prefs/Prefs.h"

namespace Vask {

namespace {

engine::World& CurrentWorld() {
    engine::World* world = engine::World::Current();
    if (!world) throw std::logic_error("VaskMusicSave used with no world running");
    return *world;
}

}  // namespace

VaskMusicSave::State& VaskMusicSave::GetState() { return CurrentWorld().GetState<State>(); }

bool& VaskMusicSave::SoundIsOn() { return GetState().SoundIsOn; }

bool& VaskMusicSave::MusicIsOn() { return GetState().MusicIsOn; }

void VaskMusicSave::ApplySoundSwitch() { engine::AudioDevice::Of(CurrentWorld()).SetPaused(!SoundIsOn()); }

void VaskMusicSave::Init() {
    engine::Prefs& prefs = engine::Prefs::Of(CurrentWorld());
    SoundIsOn() = prefs.GetInt(SOUND_ON, 1) == 1;
    MusicIsOn() = prefs.GetInt(MUSIC_ON, 1) == 1;
    ApplySoundSwitch();
}

void VaskMusicSave::ToggleSound() {
    SoundIsOn() = !SoundIsOn();
    engine::Prefs::Of(CurrentWorld()).SetInt(SOUND_ON, SoundIsOn() ? 1 : 0);
    ApplySoundSwitch();
}

void VaskMusicSave::ToggleMusic() {
    MusicIsOn() = !MusicIsOn();
    engine::Prefs::Of(CurrentWorld()).SetInt(MUSIC_ON, MusicIsOn() ? 1 : 0);
}

}  // namespace Vask
