#include "engine/render/RenderCollector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiCollector.h"

namespace engine {

namespace {

struct Source {
    SceneDraw::Kind kind;
    const Component* component;
};

/// A draw of this frame with its world position, shared by every camera.
struct Item {
    SceneDraw draw;
    glm::vec3 position;
};

struct SortEntry {
    SortingKey key;
    float depth;          // along the camera's forward axis
    std::uint32_t index;  // hierarchy order
};

/// What the collector keeps between frames of one world: the drawable components and cameras
/// in hierarchy order, found again only when the object tree changes, and scratch lists
/// whose storage is reused from frame to frame.
struct CollectorState {
    std::uint64_t structureVersion = 0;
    std::vector<Source> sources;
    std::vector<const Camera*> cameras;
    std::vector<Item> items;  // storage kept at the source count; the first itemCount are this frame's
    std::size_t itemCount = 0;
    std::vector<const Camera*> active;
    std::vector<SortEntry> entries;

    void Refresh(const World& world) {
        if (structureVersion == world.GetStructureVersion()) return;
        sources.clear();
        cameras.clear();
        auto visit = [this](const SceneObject& object) {
            for (const auto& c : object.GetAllComponents()) {
                if (dynamic_cast<const SpriteRenderer*>(c.get())) sources.push_back({SceneDraw::Kind::Sprite, c.get()});
                else if (dynamic_cast<const SpriteMask*>(c.get())) sources.push_back({SceneDraw::Kind::Mask, c.get()});
                else if (dynamic_cast<const ParticleSystem*>(c.get())) sources.push_back({SceneDraw::Kind::Particles, c.get()});
                else if (const auto* camera = dynamic_cast<const Camera*>(c.get())) cameras.push_back(camera);
            }
            return true;
        };
        // Inactive objects too: activation does not change the structure version.
        auto visit_scene = [&](const Scene& scene) {
            for (std::size_t i = 0; i < scene.GetRootCount(); ++i) scene.GetRoot(i).VisitAll(true, visit);
        };
        for (std::size_t i = 0; i < world.GetSceneCount(); ++i) visit_scene(world.GetScene(i));
        visit_scene(world.GetPersistentScene());
        structureVersion = world.GetStructureVersion();
    }
};

bool MakeItem(const Source& source, const SortingLayers& layers, Item& item) {
    if (!source.component->IsActiveAndEnabled()) return false;
    SceneDraw& draw = item.draw;
    draw = SceneDraw{};
    draw.kind = source.kind;
    switch (source.kind) {
        case SceneDraw::Kind::Sprite: {
            const auto& r = static_cast<const SpriteRenderer&>(*source.component);
            if (!r.m_sprite) return false;
            draw.sprite = &r;
            draw.layer = layers.IndexOf(r.m_sortingLayerName);
            draw.order = r.m_sortingOrder;
            draw.maskInteraction = r.m_maskInteraction;
            break;
        }
        case SceneDraw::Kind::Mask: {
            const auto& m = static_cast<const SpriteMask&>(*source.component);
            if (!m.m_sprite) return false;  // masks nothing
            draw.mask = &m;
            draw.maskBack = m.GetBackKey(layers);
            draw.maskFront = m.GetFrontKey(layers);
            draw.layer = draw.maskBack.layer;
            draw.order = draw.maskBack.order;
            break;
        }
        case SceneDraw::Kind::Particles: {
            const auto& p = static_cast<const ParticleSystem&>(*source.component);
            if (p.GetParticles().empty()) return false;
            draw.particles = &p;
            draw.layer = layers.IndexOf(p.GetSortingLayerName());
            draw.order = p.GetSortingOrder();
            break;
        }
    }
    draw.model = source.component->GetTransform().GetLocalToWorld();
    item.position = glm::vec3(draw.model[3]);
    if (draw.particles && draw.particles->IsWorldSpace()) draw.model = glm::mat4(1.0f);
    return true;
}

void GatherItems(CollectorState& state, const SortingLayers& layers) {
    // Never shrunk: growing it back every frame would construct every item again.
    if (state.items.size() < state.sources.size()) state.items.resize(state.sources.size());
    std::size_t count = 0;
    for (const Source& source : state.sources)
        if (MakeItem(source, layers, state.items[count])) ++count;
    state.itemCount = count;
}

void GatherCameras(CollectorState& state) {
    state.active.clear();
    for (const Camera* camera : state.cameras)
        if (camera->IsActiveAndEnabled()) state.active.push_back(camera);
    // Insertion sort: stable for equal depths, and there are only a few cameras.
    for (std::size_t i = 1; i < state.active.size(); ++i)
        for (std::size_t j = i; j > 0 && state.active[j - 1]->m_depth > state.active[j]->m_depth; --j)
            std::swap(state.active[j - 1], state.active[j]);
}

void FillPass(CollectorState& state, const Camera& camera, CameraPass& pass) {
    pass.camera = &camera;
    pass.view = camera.GetViewMatrix();
    pass.projection = camera.GetProjectionMatrix();
    pass.clearColor = camera.m_clearColor;

    const Transform& t = camera.GetTransform();
    const glm::vec3 eye = t.GetPosition();
    const glm::vec3 forward = t.Forward();
    state.entries.clear();
    for (std::size_t i = 0; i < state.itemCount; ++i) {
        const Item& item = state.items[i];
        float depth = glm::dot(item.position - eye, forward);
        if (std::isnan(depth)) depth = 0.0f;  // keeps the ordering strict
        state.entries.push_back({{item.draw.layer, item.draw.order}, depth, static_cast<std::uint32_t>(i)});
    }
    // Back to front: layer, then order, then farther first, then hierarchy order.
    std::sort(state.entries.begin(), state.entries.end(), [](const SortEntry& a, const SortEntry& b) {
        if (a.key != b.key) return a.key < b.key;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.index < b.index;
    });
    pass.draws.clear();
    pass.draws.reserve(state.entries.size());
    for (const SortEntry& e : state.entries) pass.draws.push_back(state.items[e.index].draw);
}

}  // namespace

void RenderCollector::Collect(World& world, RenderFrame& frame) {
    frame.screenWidth = world.GetScreen().Width();
    frame.screenHeight = world.GetScreen().Height();

    CollectorState& state = world.GetState<CollectorState>();
    state.Refresh(world);
    GatherItems(state, SortingLayers::Of(world));
    GatherCameras(state);
    frame.cameras.resize(state.active.size());
    for (std::size_t i = 0; i < state.active.size(); ++i) FillPass(state, *state.active[i], frame.cameras[i]);

    UiCollector::Collect(world, frame.canvases);
}

}  // namespace engine
