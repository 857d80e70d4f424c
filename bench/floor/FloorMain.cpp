// The floor of the windowed measurements: the game's window and GL context, cleared and
// swapped every frame at the same pace, nothing else. bench/windowed.sh compares the game
// against it.
#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "app/FrameClock.h"
#include "app/RunReport.h"

namespace {

constexpr int TARGET_FPS = 60;

struct Window {
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
};

std::optional<Window> Open() {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return std::nullopt;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The game's window has no depth or stencil buffer (SdlWindow), so neither has this one.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    Window w;
    w.window = SDL_CreateWindow("Vintrel", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!w.window) return std::nullopt;
    w.context = SDL_GL_CreateContext(w.window);
    if (!w.context) return std::nullopt;
    SDL_GL_SetSwapInterval(1);
    return w;
}

}  // namespace

int main(int argc, char** argv) {
    long frames = 240;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::strtol(argv[i + 1], nullptr, 10);

    auto window = Open();
    if (!window) {
        std::fprintf(stderr, "vintrel_floor: %s\n", SDL_GetError());
        return 2;
    }
    auto report = vintrel::RunReport::FromEnvironment();
    vintrel::FrameClock clock;
    long frame = 0;
    for (bool quit = false; frame < frames && !quit; ++frame) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) quit = quit || event.type == SDL_QUIT;
        clock.Next(TARGET_FPS);
        int width = 0, height = 0;
        SDL_GL_GetDrawableSize(window->window, &width, &height);
        glViewport(0, 0, width, height);
        glClearColor(0.45f, 0.75f, 0.95f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();  // as the game's renderer does before its paced swap
        clock.AwaitPresent();
        SDL_GL_SwapWindow(window->window);
        if (report) {
            if (frame == 0) report->FirstFramePresented();
            report->FramePresented();
        }
    }
    if (report) report->Finish(frame, clock.LateFrames());
    SDL_GL_DeleteContext(window->context);
    SDL_DestroyWindow(window->window);
    SDL_Quit();
    return 0;
}
