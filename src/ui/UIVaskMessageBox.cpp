#include "src/ui/UIVaskMessageBox.h"

#include <optional>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/EnumNames.h"
#include "engine/core/World.h"
#include "src/app/theLocalizer.h"

VINTREL_COMPONENT(UIVaskMessageBox)

engine::Ref<UIVaskMessageBox> UIVaskMessageBox::instance;

namespace {

bool Shows(MB code) { return code != MB::INVALID; }

/// The localised label of an answer (empty without a table); none for a code without a text key,
/// such as COUNT, whose label is left as it is.
std::optional<std::string> AnswerLabel(MB code) {
    const int index = static_cast<int>(code);
    if (index < 0 || index >= static_cast<int>(UIVaskMessageBox::l_szMBText.size())) return std::nullopt;
    if (!theLocalizer::I) return std::string();
    return theLocalizer::I->GetText(std::string(UIVaskMessageBox::l_szMBText[static_cast<std::size_t>(index)]));
}

void SetLabel(const engine::Ref<VaskText>& label, const std::optional<std::string>& text) {
    if (label && text) label->SetText(*text);
}

void SetShown(const engine::Ref<engine::RectTransform>& button, bool shown) {
    if (button) button->GetObject().SetActive(shown);
}

}  // namespace

void UIVaskMessageBox::OnCreate() {
    instance.Reset(this);
    UIPage::OnCreate();
    if (m_secondaryButton) m_vSecondaryOrgPos = m_secondaryButton->GetLocalPosition();
    if (m_tertiaryButton) m_vTertiaryOrgPos = m_tertiaryButton->GetLocalPosition();
}

void UIVaskMessageBox::ShowMessage(const std::string& sHeader, const std::string& sMessage, MB primary, MB secondary,
                                   MB tertirary, UIPage* receiver, const std::string& sID) {
    Enable(true);
    m_sHeader = sHeader;
    m_sMessage = sMessage;
    m_primary = primary;
    m_secondary = secondary;
    m_terriary = tertirary;
    m_receiver.Reset(receiver);
    m_sReceiverID = sID;
    UpdateBox();
    UpdateSortingOrder();
}

void UIVaskMessageBox::UpdateBox() {
    SetLabel(m_titleText, m_sHeader);
    SetLabel(m_messageText, m_sMessage);
    if (Shows(m_secondary)) SetLabel(m_secondaryText, AnswerLabel(m_secondary));
    if (Shows(m_terriary)) SetLabel(m_tertiaryText, AnswerLabel(m_terriary));

    SetShown(m_primaryButton, false);
    SetShown(m_secondaryButton, false);
    SetShown(m_tertiaryButton, false);
    SetShown(m_primaryButton, Shows(m_primary));
    SetShown(m_secondaryButton, Shows(m_secondary));
    SetShown(m_tertiaryButton, Shows(m_terriary));
    PlaceButtons();

    GetWorld().GetLog().Info("MessageBox: " + engine::EnumName(m_primary) + " " + engine::EnumName(m_secondary) + " " +
                             engine::EnumName(m_terriary));
}

void UIVaskMessageBox::PlaceButtons() {
    if (m_secondaryButton) m_secondaryButton->SetLocalPosition(m_vSecondaryOrgPos);
    if (m_tertiaryButton) m_tertiaryButton->SetLocalPosition(m_vTertiaryOrgPos);
    const bool secondary = Shows(m_secondary);
    const bool tertiary = Shows(m_terriary);
    if (secondary == tertiary) return;
    const glm::vec3 midpoint = (m_vSecondaryOrgPos + m_vTertiaryOrgPos) * 0.5f;
    const engine::Ref<engine::RectTransform>& single = secondary ? m_secondaryButton : m_tertiaryButton;
    if (single) single->SetLocalPosition(midpoint);
}

void UIVaskMessageBox::OnUpdate() {
    UIPage::OnUpdate();
    PlaceButtons();
}

void UIVaskMessageBox::OnButtonClicked(engine::Button* button) {
    UIPage::OnButtonClicked(button);
    const bool primaryShown = m_primaryButton && m_primaryButton->GetObject().IsActiveSelf();
    if (IsName(button, "PrimaryButton") || (primaryShown && IsName(button, "DarkPanel"))) Answer(m_primary);
    else if (IsName(button, "SecondaryButton")) Answer(m_secondary);
    else if (IsName(button, "TertiaryButton")) Answer(m_terriary);
}

void UIVaskMessageBox::Answer(MB code) {
    if (UIPage* receiver = m_receiver.Get()) receiver->OnMessageReceiver(code, m_sReceiverID);
    Enable(false);
}
