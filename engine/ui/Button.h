#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/ClickEvent.h"
#include "engine/ui/Graphic.h"

namespace engine {

class Graphic;

/// A clickable UI element: the event system clicks it when the pointer goes down and up on it.
/// While pressed, and while not interactable, it tints its target graphic.
class Button : public Component {
public:
    ClickEvent& OnClick() { return m_onClick; }

    bool GetInteractable() const { return m_interactable; }
    void SetInteractable(bool v);
    /// Interactable itself, active, and not under a canvas group that forbids interaction.
    bool IsInteractable() const;
    Graphic* GetTargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic) { m_targetGraphic.Reset(graphic); }

    /// Called by the event system.
    void SetPressed(bool pressed);
    bool IsPressed() const { return m_pressed; }
    /// Invokes the click listeners when interactable; returns whether it did.
    bool Click();
    /// Whether a press landing on it now counts: its press delay has run out since it was
    /// last enabled (so a screen that just appeared under a tapping finger is not pressed).
    bool AcceptsPress() const;

    float GetPressDelay() const { return m_pressDelay; }
    void SetPressDelay(float seconds) { m_pressDelay = seconds; }

    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;
    glm::vec4 m_normalColor{1.0f};
    glm::vec4 m_pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 m_disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    /// Seconds of unscaled time after it is enabled during which presses on it are ignored; >= 0.
    float m_pressDelay = 0.0f;
    VINTREL_FIELDS(Button, m_interactable, m_targetGraphic, m_normalColor, m_pressedColor, m_disabledColor, m_pressDelay)

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ApplyTint();

    ClickEvent m_onClick;
    bool m_pressed = false;
    double m_enabledAt = 0;  // unscaled seconds
};

}  // namespace engine
