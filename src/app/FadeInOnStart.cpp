#include "src/app/FadeInOnStart.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/app/FadeOutScreen.h"

VINTREL_COMPONENT(FadeInOnStart)

namespace {

constexpr float FADE_IN_SPEED = 1.0f;

}  // namespace

void FadeInOnStart::OnStart() {
    if (FadeOutScreen* fader = GetWorld().FindObjectOfType<FadeOutScreen>()) fader->BeginFade(-1, FADE_IN_SPEED);
}
