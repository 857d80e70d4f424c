#pragma once

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "src/ui/UIPage.h"
#include "src/ui/VaskText.h"

/// A one-button text popup (or the rules panel); "GotItButton" closes it and opens the next
/// page, if one was given. Always modal.
class UITextPopupMenu : public UIPage {
public:
    static constexpr const char* CROWN_RULE_BUTTON_TEXT = "GOT IT";

    /// The page, set when it is created.
    static engine::Ref<UITextPopupMenu> instance;

    engine::Ref<VaskText> m_popupText;
    engine::Ref<VaskText> m_buttonText;
    /// Template decoration; not used by code.
    engine::Ref<engine::Image> m_bar;
    /// Opened after the popup closes.
    engine::Ref<UIPage> m_nextPage;
    /// The rules panel, shown only by ShowCrownRule.
    engine::Ref<engine::SceneObject> m_crownRule;
    VINTREL_FIELDS_EXTEND(UITextPopupMenu, UIPage, m_popupText, m_buttonText, m_bar, m_nextPage, m_crownRule)

    /// Opens the popup with this text and button label; `nextPage` (may be null) opens after it.
    void ShowText(const std::string& sText, const std::string& buttonText, UIPage* nextPage);
    /// Opens the rules panel with the button "GOT IT".
    void ShowCrownRule(UIPage* nextPage);
    /// Blocks touches to every page below, whatever its other settings.
    bool IsModalUI() const override { return true; }
    void OnButtonClicked(engine::Button* button) override;

protected:
    void OnCreate() override;
};
