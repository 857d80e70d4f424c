#pragma once

#include "engine/core/Component.h"

namespace Tamprig {

/// The home screen's settings button: a click on the Button beside it opens the settings page
/// (UISettingsPage) of the toolkit's page stack.
class SettingsButton : public engine::Component {
protected:
    void OnStart() override;
};

}  // namespace Tamprig
