#pragma once

#include <glm/glm.hpp>

#include "engine/render/Bitmap.h"
#include "engine/render/RenderFrame.h"

namespace engine {

class World;

class Texture;

/// The drawing backend. Each frame the world hands it the collected frame, then runs the
/// immediate-mode pass (components draw full-screen textures), then presents.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// The world's renderer.
    static Renderer& Of(const World& world);

    /// Cameras, sprites, masks, particles and canvases of one frame.
    virtual void DrawFrame(const RenderFrame& frame) = 0;
    /// Immediate mode: `texture` stretched over the whole screen, tinted by `color`.
    virtual void DrawScreenTexture(const Texture& texture, const glm::vec4& color) = 0;
    /// Ends the frame (shows it, for a window).
    virtual void Present() = 0;
    /// A rectangle of the last drawn frame, in screen pixels from the bottom-left.
    virtual Bitmap ReadPixels(int x, int y, int width, int height) = 0;
};

}  // namespace engine
