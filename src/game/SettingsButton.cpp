#include "src/game/SettingsButton.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "src/audio/VaskSoundManager.h"
#include "src/game/UISettingsPage.h"

VINTREL_COMPONENT(Tamprig::SettingsButton)

namespace Tamprig {

void SettingsButton::OnStart() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) {
        GetWorld().GetLog().Report(GetObject().GetPath() + ": SettingsButton needs a Button on its object");
        return;
    }
    button->OnClick().AddListener([] {
        Vask::VaskSoundManager::Click();
        UISettingsPage::Open();
    });
}

}  // namespace Tamprig
