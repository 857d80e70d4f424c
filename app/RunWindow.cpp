#include "app/RunWindow.h"

#include <stdexcept>
#include <string>

#include "app/RunExit.h"
#include "engine/platform/sdl/SdlInput.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/render/gl/GlRenderer.h"

namespace vintrel {

namespace {

// The window of a windowed run, or the exit status when there can be none.
std::unique_ptr<engine::SdlWindow> OpenWindow(const RunOptions& options, int& exit_status) {
    auto opened = engine::SdlWindow::Open(
        {.width = options.window_size.first, .height = options.window_size.second, .fullscreen = options.fullscreen});
    if (opened.Ok()) {
        exit_status = 0;
        return std::move(opened).Value();
    }
    const engine::SdlWindow::OpenError& error = opened.Error();
    const bool headless_helps = error.kind == engine::SdlWindow::OpenError::Kind::NoDisplay;
    exit_status = RunExit::Fail(error.message + (headless_helps ? "; run with --headless to play without one" : ""));
    return nullptr;
}

}  // namespace

std::unique_ptr<RunWindow> RunWindow::Open(const RunOptions& options, engine::GameWorld::Settings& settings,
                                           std::optional<std::filesystem::path> program_folder, int& exit_status) {
    auto window = OpenWindow(options, exit_status);
    if (!window) return nullptr;
    std::unique_ptr<RunWindow> run_window(new RunWindow(std::move(window)));
    RunWindow* shown = run_window.get();
    std::unique_ptr<engine::GlRenderer> renderer;
    try {
        renderer = std::make_unique<engine::GlRenderer>([shown] { shown->Present(); }, [shown] { return shown->DrawableSize(); },
                                                        std::move(program_folder));
    } catch (const std::runtime_error& e) {
        exit_status = RunExit::Fail(std::string("cannot draw with ") + shown->m_window->DescribeContext() + ": " + e.what());
        return nullptr;
    }
    run_window->m_renderer = renderer.get();
    settings.renderer = std::move(renderer);
    // A script or the bot stands in for the mouse; otherwise the window is the input.
    if (!settings.input) {
        auto input = std::make_unique<engine::SdlInput>();
        run_window->m_input = input.get();
        settings.input = std::move(input);
    }
    return run_window;
}

RunWindow::RunWindow(std::unique_ptr<engine::SdlWindow> window) : m_window(std::move(window)) {}

RunWindow::~RunWindow() = default;

void RunWindow::Present() {
    if (m_beforePresent) m_beforePresent();
    m_window->SwapBuffers();
}

void RunWindow::PumpEvents(engine::World& world) { m_window->PumpEvents(world, m_input); }

glm::ivec2 RunWindow::DrawableSize() const { return m_window->DrawableSize(); }

}  // namespace vintrel
