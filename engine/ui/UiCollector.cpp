#include "engine/ui/UiCollector.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderFrame.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

float InheritedAlpha(const SceneObject& canvas_object) {
    const SceneObject* parent = canvas_object.GetParent();
    return parent ? CanvasGroup::AlphaFor(*parent) : 1.0f;
}

// Opacity of every node from its groups, parents first (nodes are listed in that order).
void NodeAlphas(const std::vector<Canvas::Node>& nodes, float inherited, std::vector<float>& alphas) {
    alphas.resize(nodes.size());
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Canvas::Node& node = nodes[i];
        float alpha = node.parent >= 0 ? alphas[static_cast<std::size_t>(node.parent)] : inherited;
        if (const CanvasGroup* group = node.group; group && group->IsEnabled())
            alpha = (group->GetIgnoreParentGroups() ? 1.0f : alpha) * group->GetAlpha();
        alphas[i] = alpha;
    }
}

struct CollectorScratch {
    std::vector<Canvas*> all;  // every canvas, refreshed when the object tree changes
    std::uint64_t structure = 0;
    std::vector<Canvas*> canvases;
    std::vector<float> alphas;
};

}  // namespace

void UiCollector::Collect(World& world, std::vector<CanvasPass>& passes) {
    auto& scratch = world.GetState<CollectorScratch>();
    if (scratch.structure != world.GetStructureVersion()) {
        scratch.all = world.FindObjectsOfType<Canvas>(true);
        scratch.structure = world.GetStructureVersion();
    }
    scratch.canvases.clear();
    for (Canvas* c : scratch.all)
        if (c->IsActiveAndEnabled()) scratch.canvases.push_back(c);
    // Ascending sorting order; equal orders keep hierarchy order. Insertion sort: stable, and
    // unlike std::stable_sort it takes no buffer from the heap every frame for a few canvases.
    std::vector<Canvas*>& canvases = scratch.canvases;
    for (std::size_t i = 1; i < canvases.size(); ++i)
        for (std::size_t j = i; j > 0 && canvases[j - 1]->GetSortingOrder() > canvases[j]->GetSortingOrder(); --j)
            std::swap(canvases[j - 1], canvases[j]);
    const Screen& screen = world.GetScreen();
    const glm::mat4 pixels =
        glm::ortho(0.0f, static_cast<float>(screen.Width()), 0.0f, static_cast<float>(screen.Height()), -1.0e5f, 1.0e5f);
    passes.resize(scratch.canvases.size());
    for (std::size_t i = 0; i < scratch.canvases.size(); ++i) {
        Canvas& canvas = *scratch.canvases[i];
        canvas.SetRenderOrder(static_cast<int>(i));
        CanvasPass& pass = passes[i];
        pass.sortingOrder = canvas.GetSortingOrder();
        const Camera* camera = canvas.GetEventCamera();
        pass.viewProjection = camera ? camera->GetProjectionMatrix() * camera->GetViewMatrix() : pixels;
        pass.draws.clear();
        const auto& entries = canvas.GetGraphicEntries();
        NodeAlphas(canvas.GetNodes(), InheritedAlpha(canvas.GetObject()), scratch.alphas);
        for (const Canvas::GraphicEntry& entry : entries) {
            const Graphic& graphic = *entry.graphic;
            if (!graphic.IsActiveAndEnabled()) continue;
            glm::vec4 color = graphic.GetDrawColor();
            color.w *= scratch.alphas[static_cast<std::size_t>(entry.node)];
            if (color.w <= 0.0f) continue;
            UiDraw& draw = pass.draws.emplace_back();
            draw.model = entry.localToWorld;
            draw.color = color;
            if (!graphic.MakeDraw(entry.rect, draw)) pass.draws.pop_back();
        }
    }
}

}  // namespace engine
