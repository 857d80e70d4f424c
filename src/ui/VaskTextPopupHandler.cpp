#include "src/ui/VaskTextPopupHandler.h"

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(VaskTextPopupHandler)

VaskTextPopupHandler* VaskTextPopupHandler::I = nullptr;

void VaskTextPopupHandler::OnCreate() { I = this; }

void VaskTextPopupHandler::OnDestroy() {
    // A newer handler may have taken over; leave it in place.
    if (I == this) I = nullptr;
}

void VaskTextPopupHandler::OnStart() {
    for (const engine::Ref<VaskTextPopup>& popup : m_texts)
        if (popup) popup->GetObject().SetActive(false);
}

VaskTextPopup* VaskTextPopupHandler::GetText() const {
    VaskTextPopup* first = nullptr;
    for (const engine::Ref<VaskTextPopup>& ref : m_texts) {
        VaskTextPopup* popup = ref.Get();
        if (!popup) continue;
        if (!popup->GetObject().IsActiveSelf()) return popup;
        if (!first) first = popup;
    }
    return first;
}

VaskTextPopup* VaskTextPopupHandler::ShowText(const glm::vec3& pos, const std::string& text, const glm::vec4& c, float speed) {
    VaskTextPopup* popup = GetText();
    if (popup) popup->ShowText(text, pos, c, speed, -1.0f);
    return popup;
}
