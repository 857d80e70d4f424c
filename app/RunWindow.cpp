#include "app/RunWindow.h"

#include <stdexcept>
#include <string>

#include "app/RunExit.h"
#include "engine/device/SdlWindow.h"
#include "engine/input/SdlInput.h"
#include "engine/render/gl/GlRenderer.h"

namespace vintrel {

namespace {

// The window of a windowed run, or the exit status when there can be none.
std::unique_ptr<engine::SdlWindow> OpenWindow(const RunOptions& options, int& exit_status) {
    auto opened = engine::SdlWindow::Open(
        {.width = options.window_size.first, .height = options.window_size.second, .fullscreen = options.fullscreen});
    exit_status = RunExit::USAGE;
    switch (opened.failure) {
        case engine::SdlWindow::Failure::None:
            exit_status = 0;
            break;
        case engine::SdlWindow::Failure::NoDisplay:
            RunExit::Fail("no display to open the game's window on (" + opened.detail +
                          "); run with --headless to play without one");
            break;
        case engine::SdlWindow::Failure::NoGlContext:
            RunExit::Fail("the game needs an OpenGL 3.3 core context; the driver offers " + opened.detail);
            break;
    }
    return std::move(opened.window);
}

}  // namespace

std::unique_ptr<RunWindow> RunWindow::Open(const RunOptions& options, engine::World::Settings& settings, int& exit_status) {
    auto window = OpenWindow(options, exit_status);
    if (!window) return nullptr;
    engine::SdlWindow* shown = window.get();
    std::unique_ptr<engine::GlRenderer> renderer;
    try {
        renderer = std::make_unique<engine::GlRenderer>([shown] { shown->SwapBuffers(); },
                                                        [shown] { return shown->DrawableSize(); });
    } catch (const std::runtime_error& e) {
        exit_status = RunExit::Fail(std::string("cannot draw with ") + shown->DescribeContext() + ": " + e.what());
        return nullptr;
    }
    std::unique_ptr<RunWindow> run_window(new RunWindow(std::move(window)));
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

void RunWindow::PumpEvents(engine::World& world) { m_window->PumpEvents(world, m_input); }

glm::ivec2 RunWindow::DrawableSize() const { return m_window->DrawableSize(); }

}  // namespace vintrel
