#include "src/ui/UITextPopupMenu.h"

#include "engine/assets/ComponentRegistry.h"

VINTREL_COMPONENT(UITextPopupMenu)

engine::Ref<UITextPopupMenu> UITextPopupMenu::instance;

void UITextPopupMenu::OnCreate() {
    instance.Reset(this);
    UIPage::OnCreate();
}

void UITextPopupMenu::ShowText(const std::string& sText, const std::string& buttonText, UIPage* nextPage) {
    if (m_popupText) m_popupText->SetText(sText);
    if (m_buttonText) m_buttonText->SetText(buttonText);
    Enable(true);
    m_nextPage.Reset(nextPage);
    if (m_crownRule) m_crownRule->SetActive(false);
}

void UITextPopupMenu::ShowCrownRule(UIPage* nextPage) {
    if (m_popupText) m_popupText->SetText("");
    if (m_buttonText) m_buttonText->SetText(CROWN_RULE_BUTTON_TEXT);
    Enable(true);
    if (m_crownRule) m_crownRule->SetActive(true);
    m_nextPage.Reset(nextPage);
}

void UITextPopupMenu::OnButtonClicked(engine::Button* button) {
    UIPage::OnButtonClicked(button);
    if (!IsName(button, "GotItButton")) return;
    Enable(false);
    Show(false);
    if (UIPage* next = m_nextPage.Get()) next->Enable(true);
}
