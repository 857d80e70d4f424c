#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace Tamprig {

class LevelManager;
class QuitPrompt;

/// The back key as an Android player expects it, by the moment of the level run:
/// - on the home screen (the run has not started) it asks whether to quit;
/// - during the run it pauses (UIPausePage);
/// - on the revive offer it declines, as "No thanks" does;
/// - on the win or lose screen it goes on, as the screen's tap does (next level or retry);
/// - while a toolkit page is open it does nothing here: the page's own back handling answers.
/// Between the end of a run and its result screen, and while an advert holds the screen, the
/// key does nothing.
class BackKeyHandler : public engine::Component {
public:
    engine::Ref<LevelManager> m_levelManager;
    engine::Ref<QuitPrompt> m_quitPrompt;
    VINTREL_FIELDS(BackKeyHandler, m_levelManager, m_quitPrompt)

    enum class Moment { None, Page, Home, Run, Revive, Result, Settling };
    /// What the back key would act on now.
    Moment CurrentMoment() const;

protected:
    void OnUpdate() override;
    void OnLateUpdate() override;

private:
    /// A toolkit page that takes the back key is open.
    static bool IsPageOpen();

    /// Whether a page was open at the end of the last frame: a page that closed itself on this
    /// frame's key press has already answered it.
    bool m_pageWasOpen = false;
};

}  // namespace Tamprig
