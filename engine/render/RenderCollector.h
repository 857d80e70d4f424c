#pragma once

namespace engine {

class World;
struct RenderFrame;

/// Gathers what the loaded scenes draw this frame: cameras with their sprites, masks and
/// particle systems in drawing order. The UI canvases are the UI collector's part of the frame.
class RenderCollector {
public:
    static void Collect(World& world, RenderFrame& frame);
};

}  // namespace engine
