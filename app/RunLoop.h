#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "app/FrameClock.h"
#include "app/RunOptions.h"
#include "app/RunReport.h"

namespace engine {
class World;
}

namespace vintrel {

class AutoplayInput;
class RunWindow;

/// The frames of a run: steps the world (at the window's pace, or at the fixed frame time when
/// headless), counts what the run report asks for, and ends the run: the preferences stored, the
/// report's last line, the screenshot.
class RunLoop {
public:
    /// `window` is none for a headless run; the world, the window and the options outlive the loop.
    RunLoop(engine::World& world, RunWindow* window, const RunOptions& options);
    /// Takes its pacing back from the window, which outlives it.
    ~RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;

    /// Plays the run from `scene`: the levels of --levels one after another, or the scene (with
    /// the UI demo's page over it) until the world quits, --frames are run or the bot's result
    /// screen has been up a second. Returns the exit status.
    int Play(const std::string& scene, AutoplayInput* bot);

private:
    /// Plays the levels of --levels one after another, a summary line each; 1 if one didn't
    /// finish, 2 when a level or the scene does not load.
    int PlayLevels(AutoplayInput& bot, const std::string& scene);
    /// Plays the one loaded scene.
    int PlayScene(AutoplayInput* bot);
    /// Plays one level's frames until its result screen is up; the number played, or none
    /// when the level did not load (the message printed).
    std::optional<std::int64_t> PlayLevel(AutoplayInput& bot);
    /// Waits out an advert that is still on screen, and the frame on which the game hears it closed.
    void WaitForAdvertClose();
    void StepFrame();
    void StepWindowFrame();
    /// Stores the preferences and writes the report and the screenshot; the exit status.
    int Finish(int status);

    engine::World& m_world;
    RunWindow* m_window;
    const RunOptions& m_options;
    std::optional<RunReport> m_report;
    FrameClock m_clock;
    std::int64_t m_framesRun = 0;
};

}  // namespace vintrel
