#include "src/app/ShareButton.h"

#include <fmt/format.h>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "src/ads/AppInfo.h"
#include "src/ads/VaskInfo.h"
#include "src/app/VaskNativeShare.h"

VINTREL_COMPONENT(ShareButton)

ShareButton::ShareButton()
    : m_text(Info::AppInfo::INVITE_MESSAGE),
      m_subject(Info::AppInfo::PRODUCT_NAME),
      m_url(fmt::format(fmt::runtime(VaskInfo::APP_LINK_PREFIX), Info::AppInfo::APP_BUNDLE_ID)) {}

void ShareButton::OnStart() {
    engine::Button* button = GetComponent<engine::Button>();
    if (!button) {
        GetWorld().GetLog().Warning("[ShareButton] no Button on " + GetObject().GetName() + ": nothing to share from");
        return;
    }
    const engine::Ref<ShareButton> self(this);
    button->OnClick().AddListener([self] {
        if (ShareButton* share = self.Get()) share->Share();
    });
}

void ShareButton::Share() {
    if (VaskNativeShare* share = VaskNativeShare::I()) share->ShareScreenshotWithText(m_text, m_subject, m_url);
}
