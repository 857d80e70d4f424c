#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"

/// The loading scene's bar: fills with the progress of the in-game scene's load (the loading
/// component's, else the switch the fader is running).
class LoadingBar : public engine::Component {
public:
    /// A filled image.
    engine::Ref<engine::Image> m_fill;
    VINTREL_FIELDS(LoadingBar, m_fill)

protected:
    void OnUpdate() override;
};
