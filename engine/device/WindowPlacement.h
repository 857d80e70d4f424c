#pragma once

#include <glm/vec2.hpp>

namespace engine {

/// Where the game's window opens and how big, in window points.
///
/// A full-screen window is opened at the size and place of the display it fills: asking the
/// window manager for full screen alone leaves the window, and the GL drawable with it, at
/// the windowed size wherever no manager honours the request (a bare X server, Xvfb), and
/// the picture would fill only that part of the screen.
struct WindowPlacement {
    glm::ivec2 position{0};
    glm::ivec2 size{0};
    bool centred = true;  // position is the display's centre, not a corner
    bool fullscreen = false;

    /// `display_origin`, `display_size`: the bounds of the display the window opens on.
    static WindowPlacement For(glm::ivec2 requested, bool fullscreen, glm::ivec2 display_origin, glm::ivec2 display_size);
};

}  // namespace engine
