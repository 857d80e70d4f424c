#include "src/ui/OnScreenResize.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"

VINTREL_COMPONENT(OnScreenResize)

void OnScreenResize::OnImmediateDraw() { OnGUI(); }

void OnScreenResize::OnGUI() {
    const engine::Screen& screen = GetWorld().GetScreen();
    if (screen.Width() != m_nLastScreenWith || screen.Height() != m_nLastScreenHeight) OnResize();
}

void OnScreenResize::OnResize() {
    const engine::Screen& screen = GetWorld().GetScreen();
    m_nLastScreenWith = screen.Width();
    m_nLastScreenHeight = screen.Height();
}

void OnScreenResize::ResetMe() {
    m_nLastScreenWith = -1;
    m_nLastScreenHeight = -1;
}
