#include "src/game/UISettingsPage.h"

#include <string>

#include <glm/vec4.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "src/app/theLocalizer.h"
#include "src/audio/VaskMusicSave.h"
#include "src/game/LevelManager.h"
#include "src/game/UIHandler.h"
#include "src/game/UserData.h"
#include "src/ui/UIHandler.h"

VINTREL_COMPONENT(Tamprig::UISettingsPage)

namespace Tamprig {

namespace {

constexpr glm::vec4 ON_COLOUR{0.263f, 0.627f, 0.278f, 1.0f};   // green
constexpr glm::vec4 OFF_COLOUR{0.690f, 0.745f, 0.773f, 1.0f};  // grey

// Text table keys of a switch's state.
constexpr const char* ON_KEY = "UI_ON";
constexpr const char* OFF_KEY = "UI_OFF";

void ShowState(const engine::Ref<VaskText>& label, bool on) {
    if (!label) return;
    const char* key = on ? ON_KEY : OFF_KEY;
    label->SetText(theLocalizer::I ? theLocalizer::I->GetText(key) : std::string(key));
    label->SetColor(on ? ON_COLOUR : OFF_COLOUR);
}

}  // namespace

void UISettingsPage::Open() {
    if (::UIHandler* pages = ::UIHandler::I()) pages->GotoMenu(typeid(UISettingsPage), false, false);
}

void UISettingsPage::Enable(bool bEnable) {
    if (bEnable) Refresh();
    UIPage::Enable(bEnable);
}

void UISettingsPage::Refresh() {
    ShowState(m_soundState, Vask::VaskMusicSave::SoundIsOn());
    ShowState(m_musicState, Vask::VaskMusicSave::MusicIsOn());
    ShowState(m_vibrationState, UserData::IsVibrateOn());
}

void UISettingsPage::OnButtonClicked(engine::Button* button) {
    UIPage::OnButtonClicked(button);
    if (IsName(button, SOUND_BUTTON)) {
        Vask::VaskMusicSave::ToggleSound();
    } else if (IsName(button, MUSIC_BUTTON)) {
        Vask::VaskMusicSave::ToggleMusic();
    } else if (IsName(button, VIBRATION_BUTTON)) {
        UserData::SwitchVibrate();
        // The HUD's own vibration button shows the same switch.
        if (LevelManager::I && LevelManager::I->m_uiHandler) LevelManager::I->m_uiHandler->RefreshVibrateMark();
    } else if (IsName(button, CLOSE_BUTTON) || IsName(button, DARK_PANEL)) {
        Close();
        return;
    }
    Refresh();
}

void UISettingsPage::OnBackButtonDown() {
    UIPage::OnBackButtonDown();
    Close();
}

void UISettingsPage::Close() {
    ::UIHandler* pages = ::UIHandler::I();
    if (pages && pages->GetCurrMenu() == this) pages->PopMenu();
    else Enable(false);
}

}  // namespace Tamprig
