#include "src/app/DorvaneLogo.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "src/audio/VaskMusicSave.h"

VINTREL_COMPONENT(DorvaneLogo)

void DorvaneLogo::OnStart() {
    if (!Vask::VaskMusicSave::SoundIsOn()) return;
    if (auto* source = GetObject().GetComponent<engine::AudioSource>()) source->Play();
}
