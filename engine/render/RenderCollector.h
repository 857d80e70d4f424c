#pragma once

namespace engine {

class World;
struct RenderFrame;

/// Gathers what the loaded scenes draw this frame: cameras with their sprites, masks and
/// particle systems in drawing order, and the UI canvases.
class RenderCollector {
public:
    static void Collect(World& world, RenderFrame& frame);
};

}  // namespace engine
