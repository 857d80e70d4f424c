#pragma once

#include <vector>

namespace engine {

class World;
struct CanvasPass;

/// Gathers the canvases of the loaded scenes and their graphics in drawing order.
class UiCollector {
public:
    static void Collect(World& world, std::vector<CanvasPass>& passes);
};

}  // namespace engine
