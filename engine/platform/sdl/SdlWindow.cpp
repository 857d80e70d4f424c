#include "engine/platform/sdl/SdlWindow.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <optional>

#include "engine/core/World.h"
#include "engine/device/WindowPlacement.h"
#include "engine/platform/sdl/SdlInput.h"

namespace engine {

namespace {

constexpr int GL_MAJOR = 3;
constexpr int GL_MINOR = 3;

std::string SdlError(const char* what) { return std::string(what) + ": " + SDL_GetError(); }

std::string DescribeCurrentContext() {
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return std::string("OpenGL ") + (version ? version : "(no version)") + " (" + (renderer ? renderer : "unknown renderer") +
           ")";
}

bool CurrentContextIsEnough() {
    const int version = epoxy_gl_version();
    if (!epoxy_is_desktop_gl()) return version >= 30;
    int profile = 0;
    SDL_GL_GetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, &profile);
    return version >= GL_MAJOR * 10 + GL_MINOR && (profile & SDL_GL_CONTEXT_PROFILE_CORE) != 0;
}

// After the 3.3 core request failed: what does the driver give when asked for anything?
std::string WhatTheDriverOffers(SDL_Window* window) {
    SDL_GL_ResetAttributes();
    SDL_GLContext probe = SDL_GL_CreateContext(window);
    if (!probe) return SdlError("no OpenGL context at all");
    std::string offered = DescribeCurrentContext();
    SDL_GL_MakeCurrent(window, nullptr);
    SDL_GL_DeleteContext(probe);
    return offered;
}

void RequestContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, GL_MAJOR);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, GL_MINOR);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    // No depth or stencil buffer: without one, Mesa's software rasteriser draws plain quads on
    // its fast path; the renderer draws a frame with masks into a target with a stencil of its own.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
}

// SDL falls back to drawing nowhere when there is no display; a player would see nothing.
std::optional<std::string> MissingDisplay() {
    if (SDL_getenv("SDL_VIDEODRIVER")) return std::nullopt;  // chosen on purpose
#if defined(__linux__) && !defined(__ANDROID__)
    if (!SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) return "neither DISPLAY nor WAYLAND_DISPLAY is set";
#endif
    return std::nullopt;
}

bool IsDisplayless(const char* driver) {
    return driver && (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
}

using OpenError = SdlWindow::OpenError;

Failure<OpenError> NoDisplay(std::string detail) {
    return {{OpenError::Kind::NoDisplay, "no display to open the game's window on (" + detail + ")"}};
}

// The video subsystem was started for the window that failed: let it go again.
Failure<OpenError> Failed(Failure<OpenError> failure) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return failure;
}

Failure<OpenError> NoGlContext(const std::string& offered) {
    return Failed({{OpenError::Kind::NoGlContext, "the game needs an OpenGL 3.3 core context; the driver offers " + offered}});
}

}  // namespace

Result<std::unique_ptr<SdlWindow>, SdlWindow::OpenError> SdlWindow::Open(const Options& options) {
    // One tap is one press: no mouse events made up from touches, nor touches from the mouse.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (auto missing = MissingDisplay()) return NoDisplay(*missing);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return NoDisplay(SdlError("cannot open a display"));
    if (!SDL_getenv("SDL_VIDEODRIVER") && IsDisplayless(SDL_GetCurrentVideoDriver()))
        return Failed(NoDisplay(std::string("no display found, only SDL's ") + SDL_GetCurrentVideoDriver() + " driver"));

    RequestContext();
    SDL_Rect display{0, 0, 0, 0};
    if (SDL_GetDisplayBounds(0, &display) != 0) display = {0, 0, 0, 0};
    const WindowPlacement placement =
        WindowPlacement::For({options.width, options.height}, options.fullscreen, {display.x, display.y}, {display.w, display.h});
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (placement.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int x = placement.centred ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : placement.position.x;
    const int y = placement.centred ? static_cast<int>(SDL_WINDOWPOS_CENTERED) : placement.position.y;
    SDL_Window* window = SDL_CreateWindow(options.title.c_str(), x, y, placement.size.x, placement.size.y, flags);
    // With a display at hand, a window only fails for want of a fitting GL visual.
    if (!window) return NoGlContext(SdlError("no OpenGL window"));

    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        std::string offered = WhatTheDriverOffers(window);
        SDL_DestroyWindow(window);
        return NoGlContext(offered);
    }
    if (!CurrentContextIsEnough()) {
        std::string offered = DescribeCurrentContext();
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(window);
        return NoGlContext(offered);
    }
    return std::unique_ptr<SdlWindow>(new SdlWindow(window, context));
}

SdlWindow::SdlWindow(SDL_Window* window, void* context) : m_window(window), m_context(context) {
    // Without vsync (Xvfb, some drivers) the runner's frame clock paces the frames alone.
    SDL_GL_SetSwapInterval(1);
    RefreshMetrics();
}

SdlWindow::~SdlWindow() {
    SDL_GL_MakeCurrent(m_window, nullptr);
    SDL_GL_DeleteContext(m_context);
    SDL_DestroyWindow(m_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SdlWindow::SwapBuffers() { SDL_GL_SwapWindow(m_window); }

std::string SdlWindow::DescribeContext() const { return DescribeCurrentContext(); }

void SdlWindow::PumpEvents(World& world, SdlInput* pointer) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) RefreshMetrics();
        m_events.Handle(event, world, pointer, m_metrics);
    }
}

void SdlWindow::RefreshMetrics() {
    SDL_GetWindowSize(m_window, &m_metrics.window.x, &m_metrics.window.y);
    SDL_GL_GetDrawableSize(m_window, &m_metrics.drawable.x, &m_metrics.drawable.y);
}

}  // namespace engine
