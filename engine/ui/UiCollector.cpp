#include "engine/ui/UiCollector.h"

#include "engine/render/RenderFrame.h"

namespace engine {

void UiCollector::Collect(World&, std::vector<CanvasPass>& passes) { passes.clear(); }

}  // namespace engine
