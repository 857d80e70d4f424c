#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace Vask {

/// Brings the toolkit's services up in a fixed order when created, in whichever scene holds
/// it (the loading scene, or the in-game scene started directly). A later loader runs the
/// same steps again, but every service it makes is made once: singletons are found, the UI
/// root and the purchase object are created only when missing, analytics start once a run.
///
/// Each step is traced as `loader_step` (`step`, `name`, and `skipped` for a step that found
/// nothing to do, such as a cross-promotion download with no catalogue host or one already
/// running): the engine log is silenced by the second step, so the trace is where the order
/// can be read.
class VaskGameLoader : public engine::Component {
public:
    /// The loader created last and still alive; none once it is destroyed.
    static engine::Ref<VaskGameLoader> _i;

    /// Template of the toolkit's UI root (UIHandler), created when none exists.
    engine::Ref<engine::SceneObject> UIPrefab;
    /// Template of the purchase object (IAPManager), created when none is installed.
    engine::Ref<engine::SceneObject> IAPPrefab;
    /// The game's icon, shown by the rating popup.
    engine::SpritePtr m_gameIcon;
    VINTREL_FIELDS(VaskGameLoader, UIPrefab, IAPPrefab, m_gameIcon)

    /// The current loader's icon; none without a loader.
    static engine::SpritePtr GameIcon();
    /// Whether this run has initialised the analytics SDK (once per run).
    static bool& GA_hasInitializeBeenCalled();

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    void TraceStep(int step, const char* name, bool skipped = false);
};

}  // namespace Vask
