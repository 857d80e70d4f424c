#pragma once

#include <array>
#include <string>
#include <string_view>

#include <glm/vec3.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/MB.h"
#include "src/ui/UIPage.h"
#include "src/ui/VaskText.h"

/// The toolkit's message box: a title, a message and up to three answer buttons, each with an
/// answer code (MB::INVALID hides it). The answer goes to the receiver page's
/// OnMessageReceiver with the receiver id, and the box closes.
///
/// When only one of the second and third buttons shows, it sits midway between their template
/// positions, so a two-button box stays centred.
class UIVaskMessageBox : public UIPage {
public:
    /// Text keys of the answers, indexed by MB.
    static constexpr std::array<std::string_view, 10> l_szMBText{
        "MB_YES", "MB_NO", "MB_OK", "MB_CANCEL", "MB_QUIT", "MB_CONTINUE", "MB_RETRY", "MB_LATER", "MB_RATE", "MB_WATCH",
    };
    /// The page, set when it is created; reads none once it is destroyed.
    static engine::Ref<UIVaskMessageBox> instance;

    engine::Ref<engine::RectTransform> m_primaryButton;
    engine::Ref<engine::RectTransform> m_secondaryButton;
    engine::Ref<engine::RectTransform> m_tertiaryButton;
    engine::Ref<VaskText> m_titleText;
    engine::Ref<VaskText> m_messageText;
    /// Labels of the second and third buttons; the first button's label is the template's.
    engine::Ref<VaskText> m_secondaryText;
    engine::Ref<VaskText> m_tertiaryText;
    engine::Ref<UIPage> m_receiver;
    std::string m_sReceiverID;
    MB m_primary = MB::INVALID;
    MB m_secondary = MB::INVALID;
    MB m_terriary = MB::INVALID;
    std::string m_sHeader;
    std::string m_sMessage;
    /// Template positions (local) of the second and third buttons.
    glm::vec3 m_vSecondaryOrgPos{0.0f};
    glm::vec3 m_vTertiaryOrgPos{0.0f};
    VINTREL_FIELDS_EXTEND(UIVaskMessageBox, UIPage, m_primaryButton, m_secondaryButton, m_tertiaryButton, m_titleText,
                          m_messageText, m_secondaryText, m_tertiaryText, m_receiver, m_sReceiverID, m_primary, m_secondary,
                          m_terriary, m_sHeader, m_sMessage, m_vSecondaryOrgPos, m_vTertiaryOrgPos)

    /// Opens the box with these texts and answer codes; `receiver` (may be null) gets the answer.
    void ShowMessage(const std::string& sHeader, const std::string& sMessage, MB primary, MB secondary, MB tertirary,
                     UIPage* receiver, const std::string& sID);
    /// Applies the fields: texts, localised labels of the second and third buttons, which
    /// buttons show and where.
    void UpdateBox();

    void OnButtonClicked(engine::Button* button) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    /// Puts the second and third buttons back at their template positions and centres the
    /// single shown one of them.
    void PlaceButtons();
    /// Tells the receiver (if any) and closes the box.
    void Answer(MB code);
};
