#include "engine/ui/Button.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

VINTREL_COMPONENT(engine::Button)

namespace engine {

void Button::OnCreate() {
    if (!m_targetGraphic) m_targetGraphic.Reset(GetComponent<Graphic>());
}

void Button::OnEnable() {
    m_enabledAt = GetWorld().GetTime().UnscaledTime();
    ApplyTint();
}

bool Button::AcceptsPress() const { return GetWorld().GetTime().UnscaledTime() - m_enabledAt >= m_pressDelay; }

void Button::OnDisable() {
    m_pressed = false;
    ApplyTint();
}

void Button::SetInteractable(bool v) {
    m_interactable = v;
    ApplyTint();
}

bool Button::IsInteractable() const {
    return m_interactable && IsActiveAndEnabled() && CanvasGroup::InteractableFor(GetObject());
}

void Button::SetPressed(bool pressed) {
    m_pressed = pressed;
    ApplyTint();
}

bool Button::Click() {
    if (!IsInteractable()) return false;
    GetWorld().TraceEvent("ui_click", {{"object", GetObject().GetPath()}});
    m_onClick.Invoke();
    return true;
}

void Button::ApplyTint() {
    Graphic* target = m_targetGraphic.Get();
    if (!target) return;
    if (!m_interactable) target->SetTint(m_disabledColor);
    else target->SetTint(m_pressed ? m_pressedColor : m_normalColor);
}

}  // namespace engine
