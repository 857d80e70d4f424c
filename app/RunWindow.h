#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>

#include <glm/vec2.hpp>

#include "app/RunOptions.h"
#include "engine/app/GameWorld.h"

namespace engine {
class GlRenderer;
class SdlInput;
class SdlWindow;
}  // namespace engine

namespace vintrel {

/// The device of a windowed run: the window, the GL renderer that draws into it and, when no
/// script or bot stands in for the mouse, the window's own input. The window outlives the world:
/// the renderer's GL objects die with the world, in its context.
class RunWindow {
public:
    /// Opens the window and puts its renderer (and input) into `settings`; none, with the
    /// message printed and `exit_status` set, when there can be no window or nothing to draw with.
    /// The renderer keeps its linked shaders in `program_folder` (none: compiled every run).
    static std::unique_ptr<RunWindow> Open(const RunOptions& options, engine::GameWorld::Settings& settings,
                                           std::optional<std::filesystem::path> program_folder, int& exit_status);

    ~RunWindow();
    RunWindow(const RunWindow&) = delete;
    RunWindow& operator=(const RunWindow&) = delete;

    /// Hands the window's events to the world: pointer, focus, resizing, closing.
    void PumpEvents(engine::World& world);
    /// The drawable's size in pixels.
    glm::ivec2 DrawableSize() const;
    /// The renderer drawing into the window, owned by the world.
    engine::GlRenderer& Renderer() const { return *m_renderer; }
    /// Runs `wait` just before each picture is presented (the frame loop's pacing).
    void SetBeforePresent(std::function<void()> wait) { m_beforePresent = std::move(wait); }

private:
    explicit RunWindow(std::unique_ptr<engine::SdlWindow> window);
    void Present();

    std::unique_ptr<engine::SdlWindow> m_window;
    engine::GlRenderer* m_renderer = nullptr;
    /// The window's input, owned by the world; none when a script or the bot is the input.
    engine::SdlInput* m_input = nullptr;
    std::function<void()> m_beforePresent;
};

}  // namespace vintrel
