#include "src/app/LoadingBar.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/app/FadeOutScreen.h"
#include "src/app/LoadingGame.h"

VINTREL_COMPONENT(LoadingBar)

void LoadingBar::OnUpdate() {
    if (!m_fill) return;
    // Looked up, not created: the bar only reports a load that is running.
    const engine::World& world = GetWorld();
    if (const LoadingGame* loading = world.FindObjectOfType<LoadingGame>(); loading && loading->m_async) {
        m_fill->SetFillAmount(loading->m_async->Progress());
    } else if (const FadeOutScreen* fader = world.FindObjectOfType<FadeOutScreen>(); fader && fader->m_async) {
        m_fill->SetFillAmount(fader->m_async->Progress());
    }
}
