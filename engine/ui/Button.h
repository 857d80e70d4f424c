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

    bool m_interactable = true;
    Ref<Graphic> m_targetGraphic;
    glm::vec4 m_normalColor{1.0f};
    glm::vec4 m_pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 m_disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    VINTREL_FIELDS(Button, m_interactable, m_targetGraphic, m_normalColor, m_pressedColor, m_disabledColor)

protected:
    void OnCreate() override;
    void OnEnable() override { ApplyTint(); }
    void OnDisable() override;

private:
    void ApplyTint();

    ClickEvent m_onClick;
    bool m_pressed = false;
};

}  // namespace engine
