#pragma once

#include "engine/core/Ref.h"
#include "src/ui/UIPage.h"

/// The plain rating page: rate (opens the store page and skips the next interstitial) or leave.
class UIVaskRateMenu : public UIPage {
public:
    /// The page, set when it is created.
    static engine::Ref<UIVaskRateMenu> instance;

    /// Handles its buttons itself: the shared click of the base is not played.
    void OnButtonClicked(engine::Button* button) override;

protected:
    void OnCreate() override;
    void OnUpdate() override;
};
