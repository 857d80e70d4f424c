#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Ref.h"
#include "src/ui/UIPage.h"
#include "src/ui/VaskText.h"

namespace Tamprig {

/// The settings page of the toolkit's page stack, opened from the home screen: Sound, Music
/// and Vibration switches over the stored keys (SOUND_ON, MUSIC_ON, VASK_VIBRATE). A switch
/// takes effect at once and is stored at once. The close button, a tap beside the card and the
/// back key close the page.
class UISettingsPage : public UIPage {
public:
    static constexpr const char* SOUND_BUTTON = "SoundButton";
    static constexpr const char* MUSIC_BUTTON = "MusicButton";
    static constexpr const char* VIBRATION_BUTTON = "VibrationButton";
    static constexpr const char* CLOSE_BUTTON = "CloseButton";
    static constexpr const char* DARK_PANEL = "DarkPanel";

    /// The "ON" / "OFF" label of each switch.
    engine::Ref<VaskText> m_soundState;
    engine::Ref<VaskText> m_musicState;
    engine::Ref<VaskText> m_vibrationState;
    VINTREL_FIELDS_EXTEND(UISettingsPage, UIPage, m_soundState, m_musicState, m_vibrationState)

    /// Opens the page on top of the page stack.
    static void Open();

    void Enable(bool bEnable) override;
    void OnButtonClicked(engine::Button* button) override;

protected:
    void OnBackButtonDown() override;

private:
    /// Writes every switch's label from the stored state.
    void Refresh();
    void Close();
};

}  // namespace Tamprig
