#pragma once

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

/// Puts the toolkit's UI root into a scene that may be entered without the start-up flow (the
/// in-game scene started directly): when created, it makes sure the text table the pages
/// label their buttons from is loaded and, when no UIHandler exists, creates the UI root from
/// its template. The root then survives scene loads, so a reload finds it and adds nothing.
class UIRootLoader : public engine::Component {
public:
    static constexpr const char* UI_ROOT = "UIs/UIRoot";

    /// The UI root's template.
    std::string m_uiRoot = UI_ROOT;
    VINTREL_FIELDS(UIRootLoader, m_uiRoot)

protected:
    void OnCreate() override;
};
