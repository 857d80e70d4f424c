#include "src/game/TextPopupHandler.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/EnumNames.h"
#include "engine/core/World.h"

VINTREL_COMPONENT(Tamprig::TextPopupHandler)

namespace Tamprig {

void TextPopupHandler::OnCreate() {
    for (const engine::Ref<TextPopup>* popup : {&m_failPopup, &m_goodPopup, &m_greatPopup, &m_perfectPopup})
        if (*popup) (*popup)->GetObject().SetActive(false);
}

TextPopup* TextPopupHandler::ShowText(PileEntity::Result result, float speed) {
    (void)speed;
    using R = PileEntity::Result;
    // An Over reached while held is a failure as far as the player is told.
    const R shown = result == R::Over ? R::Failed : result;
    TextPopup* popup = nullptr;
    switch (shown) {
        case R::Failed: popup = m_failPopup.Get(); break;
        case R::Good: popup = m_goodPopup.Get(); break;
        case R::Great: popup = m_greatPopup.Get(); break;
        case R::Perfect: popup = m_perfectPopup.Get(); break;
        default: return nullptr;
    }
    if (!popup) return nullptr;
    popup->ShowText();
    GetWorld().TraceEvent("popup", {{"result", engine::EnumName(shown)}});
    return popup;
}

bool TextPopupHandler::IsShowing() const {
    for (const engine::Ref<TextPopup>* popup : {&m_failPopup, &m_goodPopup, &m_greatPopup, &m_perfectPopup})
        if (*popup && (*popup)->GetObject().IsActiveInHierarchy()) return true;
    return false;
}

}  // namespace Tamprig
