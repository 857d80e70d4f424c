#pragma once

#include "src/ui/UIPage.h"

namespace Tamprig {

/// The pause page of the toolkit's page stack, opened by the back key during a run: game time
/// stands still while it is up (the time scale is 0, so it fades on real time). "ResumeButton"
/// and the back key go on with the run where it stood; "RestartButton" plays the level again
/// from its start. The run sees no pointer while it is up: a press held when it opens counts as
/// released, and the run waits for a new press after it closes. Traces `pause` when it stops
/// the clock and `resume` when it starts it again.
class UIPausePage : public UIPage {
public:
    static constexpr const char* RESUME_BUTTON = "ResumeButton";
    static constexpr const char* RESTART_BUTTON = "RestartButton";

    /// Opens the page over the run and stops game time; nothing when the page is already up.
    static void Pause();
    /// The page is up and game time is held by it.
    bool IsPausing() const { return m_pausing; }

    void OnButtonClicked(engine::Button* button) override;

protected:
    void OnUpdate() override;
    void OnBackButtonDown() override;

private:
    void Resume();
    void Restart();
    /// Closes the page and gives the clock back.
    void Close();

    bool m_pausing = false;
};

}  // namespace Tamprig
