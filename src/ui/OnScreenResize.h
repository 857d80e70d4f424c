#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

/// Calls OnResize when the screen size changed since the last call; subclasses re-lay
/// themselves out there. The check runs at every GUI event, which our engine raises once per
/// drawn frame (the immediate-draw pass).
class OnScreenResize : public engine::Component {
public:
    int m_nLastScreenWith = -1;
    int m_nLastScreenHeight = -1;
    VINTREL_FIELDS(OnScreenResize, m_nLastScreenWith, m_nLastScreenHeight)

    /// The GUI-event step: OnResize when the screen size differs from the stored one.
    virtual void OnGUI();
    /// Base: stores the current screen size. Overrides call it to keep the check working.
    virtual void OnResize();
    /// Forgets the stored size, so the next GUI event calls OnResize.
    virtual void ResetMe();

protected:
    void OnImmediateDraw() override;
};
