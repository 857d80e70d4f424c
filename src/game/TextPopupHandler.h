#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/game/PileEntity.h"
#include "src/game/TextPopup.h"

namespace Tamprig {

/// Picks the judgement popup for each drive result; the popups are pre-made scene objects.
class TextPopupHandler : public engine::Component {
public:
    engine::Ref<TextPopup> m_failPopup;
    engine::Ref<TextPopup> m_goodPopup;
    engine::Ref<TextPopup> m_greatPopup;
    engine::Ref<TextPopup> m_perfectPopup;
    VINTREL_FIELDS(TextPopupHandler, m_failPopup, m_goodPopup, m_greatPopup, m_perfectPopup)

    /// Shows the popup of `result` (Over shows the fail popup) and returns it; none for a
    /// value without a popup. `speed` is not used.
    TextPopup* ShowText(PileEntity::Result result, float speed = 1.0f);
    /// Any of the four popups is still visible.
    bool IsShowing() const;

protected:
    void OnCreate() override;
};

}  // namespace Tamprig
