#include "app/RunLoop.h"

#include <cstdio>

#include "app/AutoplayInput.h"
#include "app/RunExit.h"
#include "app/RunWindow.h"
#include "engine/assets/Resources.h"
#include "engine/core/World.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/gl/GlRenderer.h"
#include "engine/scenes/SceneManager.h"
#include "engine/sdk/ads/AdNetwork.h"
#include "src/game/LevelEntity.h"
#include "src/game/LevelManager.h"
#include "src/game/UIHandler.h"
#include "src/game/UserData.h"

namespace vintrel {

namespace {

constexpr const char* LAST_LEVEL_KEY = "LAST_LEVEL";
// How long a bot's run stays on its result screen before it ends, and how long a level may take.
constexpr std::int64_t RESULT_FRAMES = 60;
constexpr std::int64_t LEVEL_FRAME_BUDGET = 60 * 60 * 5;
// The frame rate of a window whose game asks for none.
constexpr int DEFAULT_FPS = 60;

// The message that ends a run on a level that did not load, or nothing while it plays.
std::optional<std::string> BrokenLevel(engine::World& world) {
    const Tamprig::LevelManager* lm = Tamprig::LevelManager::I;
    if (!lm || !lm->HasLevelFailedToLoad()) return std::nullopt;
    return "level " + std::to_string(Tamprig::UserData::GetLastLevel()) + " did not load (" +
           engine::Resources::Of(world).GetRoot().string() + "); the run cannot go on";
}

// One line on how the level just played went.
void PrintLevelSummary(int level, std::int64_t frames) {
    const Tamprig::LevelManager* lm = Tamprig::LevelManager::I;
    const Tamprig::LevelEntity* entity = lm ? lm->m_currentLevel.Get() : nullptr;
    const bool won = lm && lm->m_uiHandler && lm->m_uiHandler->IsWinUIShowing();
    const bool lost = lm && lm->m_uiHandler && lm->m_uiHandler->IsLoseUIShowing();
    std::printf("Level %d: %s, asset %s, %d of %zu piles, %lld frames\n", level,
                won    ? "won"
                : lost ? "lost"
                       : "unfinished",
                entity ? entity->GetObject().GetName().c_str() : "none", lm ? lm->m_pileCount : 0,
                entity ? entity->m_piles.size() : std::size_t{0}, static_cast<long long>(frames));
    std::fflush(stdout);
}

bool LevelFinished() {
    const Tamprig::LevelManager* lm = Tamprig::LevelManager::I;
    return lm && lm->m_uiHandler && (lm->m_uiHandler->IsWinUIShowing() || lm->m_uiHandler->IsLoseUIShowing());
}

int WriteScreenshot(engine::World& world, const std::filesystem::path& file) {
    const engine::Screen& screen = world.GetScreen();
    const auto written =
        engine::PngEncoder::WriteFile(engine::Renderer::Of(world).ReadPixels(0, 0, screen.Width(), screen.Height()), file);
    if (!written.Ok()) return RunExit::Fail("--screenshot: " + written.Error(), RunExit::FAILURE);
    return 0;
}

}  // namespace

RunLoop::RunLoop(engine::World& world, RunWindow* window, const RunOptions& options)
    : m_world(world), m_window(window), m_options(options), m_report(RunReport::FromEnvironment()) {
    if (m_report && m_window) m_window->Renderer().SetCountFragments(m_report->CountsFragments());
    if (m_window) m_window->SetBeforePresent([this] { m_clock.AwaitPresent(); });
}

RunLoop::~RunLoop() {
    if (m_window) m_window->SetBeforePresent(nullptr);
}

int RunLoop::Play(const std::string& scene, AutoplayInput* bot) {
    if (m_options.levels) return Finish(PlayLevels(*bot, scene));
    if (!engine::SceneManager::Of(m_world).LoadScene(scene))
        return RunExit::Fail("cannot start: scene \"" + scene + "\" did not load");
    if (m_options.ui_demo.IsRequested())
        if (const int status = m_options.ui_demo.Open()) return status;
    return PlayScene(bot);
}

int RunLoop::PlayScene(AutoplayInput* bot) {
    try {
        for (std::int64_t frame = 0; !m_world.IsQuitRequested(); ++frame) {
            if (m_options.frames && frame >= *m_options.frames) break;
            // A bot's run ends a second after its result screen came up, unless it was told
            // how many frames to run.
            if (bot && !m_options.frames && bot->FramesOnResult() >= RESULT_FRAMES) break;
            StepFrame();
            if (const auto broken = BrokenLevel(m_world)) {
                engine::Prefs::Of(m_world).Save();
                return RunExit::Fail(*broken, RunExit::BROKEN_ASSET);
            }
        }
    } catch (const engine::InputTargetError& e) {
        engine::Prefs::Of(m_world).Save();
        return RunExit::Fail(e.what(), RunExit::INPUT);
    }
    return Finish(0);
}

int RunLoop::PlayLevels(AutoplayInput& bot, const std::string& scene) {
    int status = 0;
    for (int level = m_options.levels->first; level <= m_options.levels->second; ++level) {
        engine::Prefs::Of(m_world).SetInt(LAST_LEVEL_KEY, level);
        bot.Reset();
        if (!engine::SceneManager::Of(m_world).LoadScene(scene))
            return RunExit::Fail("scene \"" + scene + "\" did not load", RunExit::BROKEN_ASSET);
        const std::optional<std::int64_t> frames = PlayLevel(bot);
        if (!frames) return RunExit::BROKEN_ASSET;
        if (!LevelFinished()) status = 1;
        PrintLevelSummary(level, *frames);
        WaitForAdvertClose();
    }
    return status;
}

std::optional<std::int64_t> RunLoop::PlayLevel(AutoplayInput& bot) {
    std::int64_t frames = 0;
    while (bot.FramesOnResult() < 1 && frames < LEVEL_FRAME_BUDGET && !m_world.IsQuitRequested()) {
        StepFrame();
        ++frames;
        if (const auto broken = BrokenLevel(m_world)) {
            RunExit::Fail(*broken, RunExit::BROKEN_ASSET);
            return std::nullopt;
        }
    }
    return frames;
}

void RunLoop::WaitForAdvertClose() {
    // The next level is not loaded under an advert that is still on screen, nor before the
    // game has heard that it closed (the close reaches it on the frame after).
    const engine::ads::AdNetwork* network = engine::ads::AdNetwork::Find(m_world);
    bool waited = false;
    for (std::int64_t wait = 0; network && network->IsOverlayShowing() && wait < LEVEL_FRAME_BUDGET && !m_world.IsQuitRequested();
         ++wait) {
        StepFrame();
        waited = true;
    }
    if (waited) StepFrame();
}

void RunLoop::StepFrame() {
    if (m_window) StepWindowFrame();
    else m_world.Step();
    if (m_report && m_framesRun == 0) m_report->FirstFramePresented();
    if (m_report)
        for (std::size_t i = 0; i < m_world.GetSceneCount(); ++i) m_report->ScenePresented(m_world.GetScene(i).GetName());
    ++m_framesRun;
}

void RunLoop::StepWindowFrame() {
    m_window->PumpEvents(m_world);
    const int fps = m_world.GetTime().TargetFrameRate() > 0 ? m_world.GetTime().TargetFrameRate() : DEFAULT_FPS;
    m_world.Step(m_clock.Next(fps));
    if (!m_report) return;
    m_report->CountDrawCalls(m_window->Renderer().GetLastDrawCalls());
    if (m_report->CountsFragments()) {
        const glm::ivec2 size = m_window->DrawableSize();
        m_report->CountFragments(m_window->Renderer().GetLastFragments(), std::int64_t{size.x} * size.y);
    }
    m_report->FramePresented();
}

int RunLoop::Finish(int status) {
    engine::Prefs::Of(m_world).Save();
    if (m_report) m_report->Finish(m_framesRun, m_clock.LateFrames());
    if (status == 0 && m_options.screenshot) return WriteScreenshot(m_world, *m_options.screenshot);
    return status;
}

}  // namespace vintrel
