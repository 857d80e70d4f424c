#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Result.h"
#include "engine/core/Screen.h"
#include "engine/input/WindowMetrics.h"
#include "engine/platform/sdl/SdlWindowEvents.h"

struct SDL_Window;

namespace engine {

class World;
class SdlInput;

/// The game's window with its OpenGL 3.3 core context (24-bit depth, 8-bit stencil for the
/// sprite masks), current on the thread that opened it, functions loaded through libepoxy.
/// One window a process: it owns SDL's video subsystem while it lives.
class SdlWindow {
public:
    struct Options {
        int width = Screen::DEFAULT_WIDTH;
        int height = Screen::DEFAULT_HEIGHT;
        bool fullscreen = false;
        std::string title = "Vintrel";
    };
    /// Why no window opened. The kind tells the caller which remedy to offer.
    struct OpenError {
        enum class Kind { NoDisplay, NoGlContext };
        Kind kind;
        /// What went wrong, in the words of SDL or the driver (for NoGlContext: what it offered).
        std::string message;
    };

    static Result<std::unique_ptr<SdlWindow>, OpenError> Open(const Options& options);
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    /// Shows the frame drawn into the back buffer (waits for the display's refresh under vsync).
    void SwapBuffers();
    glm::ivec2 DrawableSize() const { return m_metrics.drawable; }
    const WindowMetrics& Metrics() const { return m_metrics; }
    /// "<GL_VERSION> (<GL_RENDERER>)" of the window's context.
    std::string DescribeContext() const;

    /// Takes the window's pending events: quit, focus, minimise and size reach `world`;
    /// pointer and back key go to `pointer` when the window is the game's input (else nullptr).
    void PumpEvents(World& world, SdlInput* pointer);

private:
    SdlWindow(SDL_Window* window, void* context);
    void RefreshMetrics();

    SDL_Window* m_window;
    void* m_context;
    WindowMetrics m_metrics;
    SdlWindowEvents m_events;
};

}  // namespace engine
