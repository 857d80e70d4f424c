#include "src/app/LoadingBar.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/app/FadeOutScreen.h"

VINTREL_COMPONENT(LoadingBar)

void LoadingBar::OnUpdate() {
    if (!m_fill) return;
    // Looked up, not created: the bar only reports a switch that is running.
    const FadeOutScreen* fader = GetWorld().FindObjectOfType<FadeOutScreen>();
    if (fader && fader->m_async) m_fill->SetFillAmount(fader->m_async->Progress());
}
