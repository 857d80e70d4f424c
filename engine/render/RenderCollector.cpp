#include "engine/render/RenderCollector.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteRenderer.h"

namespace engine {

namespace {

/// The index of a sorting layer named by a drawable, looked up again only when the name
/// changes (the layers themselves are read once per world).
struct LayerIndexCache {
    std::string name;
    int index = -1;

    int Of(const std::string& layer_name, const SortingLayers& layers) {
        if (index < 0 || layer_name != name) {
            index = layers.IndexOf(layer_name);
            name = layer_name;
        }
        return index;
    }
};

struct Source {
    Source(SceneDraw::Kind drawn_as, const Component* drawn)
        : kind(drawn_as), component(drawn), transform(&drawn->GetTransform()) {}

    SceneDraw::Kind kind;
    const Component* component;
    const Transform* transform;  // the component's (replacing a transform changes the structure)
    LayerIndexCache layer;       // the drawable's sorting layer; a mask's back layer
    LayerIndexCache frontLayer;  // a mask's front layer
};

struct SortEntry {
    SortingKey key;
    float depth;          // along the camera's forward axis
    std::uint32_t index;  // hierarchy order
};

/// What the collector keeps between frames of one world: the drawable components and cameras
/// in hierarchy order, found again only when the object tree changes, the drawables that are
/// active and enabled, found again only when that may have changed, and scratch lists whose
/// storage is reused from frame to frame.
struct CollectorState {
    std::uint64_t structureVersion = 0;
    std::vector<Source> sources;
    std::uint64_t liveStructure = 0;
    std::uint64_t liveActivity = 0;
    std::vector<std::uint32_t> live;  // indices into sources, in hierarchy order
    std::vector<const Camera*> cameras;
    std::vector<glm::vec3> positions;  // of the frame's scene draws, for the cameras' distances
    std::vector<const Camera*> active;
    std::vector<SortEntry> entries;

    void Refresh(const World& world) {
        if (structureVersion == world.GetStructureVersion()) return;
        sources.clear();
        cameras.clear();
        auto visit = [this](const SceneObject& object) {
            for (const auto& c : object.GetAllComponents()) {
                if (dynamic_cast<const SpriteRenderer*>(c.get())) sources.emplace_back(SceneDraw::Kind::Sprite, c.get());
                else if (dynamic_cast<const SpriteMask*>(c.get())) sources.emplace_back(SceneDraw::Kind::Mask, c.get());
                else if (dynamic_cast<const ParticleSystem*>(c.get())) sources.emplace_back(SceneDraw::Kind::Particles, c.get());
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

    // Many drawables of a level sit on inactive objects; they are passed over without being
    // looked at until an activation or enabling anywhere says they might draw.
    void RefreshLive(const World& world) {
        if (liveStructure == world.GetStructureVersion() && liveActivity == world.GetActivityVersion()) return;
        live.clear();
        for (std::size_t i = 0; i < sources.size(); ++i)
            if (sources[i].component->IsActiveAndEnabled()) live.push_back(static_cast<std::uint32_t>(i));
        liveStructure = world.GetStructureVersion();
        liveActivity = world.GetActivityVersion();
    }
};

QuadFill FillOf(SpriteDrawMode mode) {
    switch (mode) {
        case SpriteDrawMode::Sliced: return QuadFill::Sliced;
        case SpriteDrawMode::Tiled: return QuadFill::Tiled;
        case SpriteDrawMode::Simple: break;
    }
    return QuadFill::Simple;
}

void MakeSprite(const SpriteRenderer& r, int layer, SceneDraw& draw) {
    const Sprite& sprite = *r.m_sprite;
    draw.layer = layer;
    draw.order = r.m_sortingOrder;
    draw.maskInteraction = r.m_maskInteraction;
    draw.color = r.m_color;
    QuadDraw& quad = draw.quad;
    quad.texture = sprite.GetTexture().get();
    quad.rect = r.GetLocalRect();
    quad.fill = FillOf(r.m_drawMode);
    // Borders matter to sliced and tiled drawing only.
    quad.frame =
        quad.fill == QuadFill::Simple ? SpriteFrame::UvOf(sprite) : SpriteFrame::Of(sprite, 1.0f / sprite.GetPixelsPerUnit());
    quad.flipX = r.m_flipX;
    quad.flipY = r.m_flipY;
    if (sprite.GetOutline().empty() || r.m_drawMode != SpriteDrawMode::Simple) return;
    // A piece of a picture: only its outline of the rectangle.
    draw.kind = SceneDraw::Kind::Polygon;
    draw.outline = sprite.GetOutline();
}

void MakeMask(const SpriteMask& m, Source& source, const SortingLayers& layers, SceneDraw& draw) {
    // As the mask's own GetBackKey and GetFrontKey, without finding the layers by name each frame.
    const bool custom = m.IsCustomRangeActive();
    draw.maskBack = custom ? SortingKey{source.layer.Of(m.GetBackSortingLayerName(), layers), m.GetBackSortingOrder()}
                           : SortingKey::BeforeAll();
    draw.maskFront = custom ? SortingKey{source.frontLayer.Of(m.GetFrontSortingLayerName(), layers), m.GetFrontSortingOrder()}
                            : SortingKey::AfterAll();
    draw.layer = draw.maskBack.layer;
    draw.order = draw.maskBack.order;
    draw.alphaCutoff = m.m_alphaCutoff;
    draw.quad.texture = m.m_sprite->GetTexture().get();
    draw.quad.rect = m.GetLocalRect();
    draw.quad.frame = SpriteFrame::UvOf(*m.m_sprite);
    draw.quad.trim = false;
}

void MakeParticles(const ParticleSystem& p, int layer, SceneDraw& draw) {
    draw.particles = p.GetParticles();
    draw.layer = layer;
    draw.order = p.GetSortingOrder();
    const SpritePtr& sprite = p.GetSprite();
    if (!sprite) {
        draw.quad.stock = StockTexture::SoftDot;
        return;
    }
    draw.quad.texture = sprite->GetTexture().get();
    draw.quad.frame = SpriteFrame::UvOf(*sprite);
}

bool Draws(const Source& source) {
    if (!source.component->IsActiveAndEnabled()) return false;
    switch (source.kind) {
        case SceneDraw::Kind::Sprite:
        case SceneDraw::Kind::Polygon: return static_cast<const SpriteRenderer&>(*source.component).m_sprite != nullptr;
        case SceneDraw::Kind::Mask:
            return static_cast<const SpriteMask&>(*source.component).m_sprite != nullptr;  // else masks nothing
        case SceneDraw::Kind::Particles: return !static_cast<const ParticleSystem&>(*source.component).GetParticles().empty();
    }
    return false;
}

/// `draw`: freshly made.
void MakeItem(Source& source, const SortingLayers& layers, SceneDraw& draw, glm::vec3& position) {
    draw.kind = source.kind;
    switch (source.kind) {
        case SceneDraw::Kind::Sprite:
        case SceneDraw::Kind::Polygon: {
            const auto& r = static_cast<const SpriteRenderer&>(*source.component);
            MakeSprite(r, source.layer.Of(r.m_sortingLayerName, layers), draw);
            break;
        }
        case SceneDraw::Kind::Mask: MakeMask(static_cast<const SpriteMask&>(*source.component), source, layers, draw); break;
        case SceneDraw::Kind::Particles: {
            const auto& p = static_cast<const ParticleSystem&>(*source.component);
            MakeParticles(p, source.layer.Of(p.GetSortingLayerName(), layers), draw);
            break;
        }
    }
    draw.model = source.transform->GetLocalToWorld();
    position = glm::vec3(draw.model[3]);
    if (source.kind == SceneDraw::Kind::Particles && static_cast<const ParticleSystem&>(*source.component).IsWorldSpace())
        draw.model = glm::mat4(1.0f);
}

// How many drawables ahead the gathering asks for their component and transform: they lie
// all over the heap, and without asking early the gathering waits on each in turn.
constexpr std::size_t PREFETCH_AHEAD = 4;

void GatherItems(CollectorState& state, const SortingLayers& layers, std::vector<SceneDraw>& draws) {
    draws.clear();
    state.positions.resize(state.sources.size());
    const std::size_t count = state.live.size();
    for (std::size_t k = 0; k < count; ++k) {
        if (k + PREFETCH_AHEAD < count) {
            const Source& ahead = state.sources[state.live[k + PREFETCH_AHEAD]];
            __builtin_prefetch(ahead.component);
            __builtin_prefetch(ahead.transform);
        }
        Source& source = state.sources[state.live[k]];
        if (!Draws(source)) continue;
        const std::size_t index = draws.size();
        MakeItem(source, layers, draws.emplace_back(), state.positions[index]);
    }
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

void FillPass(CollectorState& state, const std::vector<SceneDraw>& draws, const Camera& camera, CameraPass& pass) {
    pass.view = camera.GetViewMatrix();
    pass.projection = camera.GetProjectionMatrix();
    pass.clearColor = camera.m_clearColor;

    const Transform& t = camera.GetTransform();
    const glm::vec3 eye = t.GetPosition();
    const glm::vec3 forward = t.Forward();
    auto entry = [&](std::uint32_t i) {
        float depth = glm::dot(state.positions[i] - eye, forward);
        if (std::isnan(depth)) depth = 0.0f;  // keeps the ordering strict
        return SortEntry{{draws[i].layer, draws[i].order}, depth, i};
    };
    // Back to front: layer, then order, then farther first, then hierarchy order. A strict
    // total order, so the result does not depend on the order the entries come in.
    auto before = [](const SortEntry& a, const SortEntry& b) {
        if (a.key != b.key) return a.key < b.key;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.index < b.index;
    };
    // As many draws as last frame: taken in last frame's order, which mostly still holds.
    // Strictly ascending, they are each index once; otherwise they are sorted afresh below.
    state.entries.clear();
    const auto count = static_cast<std::uint32_t>(draws.size());
    if (pass.order.size() == draws.size() &&
        std::all_of(pass.order.begin(), pass.order.end(), [&](auto i) { return i < count; })) {
        for (const std::uint32_t i : pass.order) state.entries.push_back(entry(i));
        const bool holds =
            std::adjacent_find(state.entries.begin(), state.entries.end(),
                               [&](const SortEntry& a, const SortEntry& b) { return !before(a, b); }) == state.entries.end();
        if (!holds) state.entries.clear();
    }
    if (state.entries.size() != draws.size()) {
        state.entries.clear();
        for (std::uint32_t i = 0; i < count; ++i) state.entries.push_back(entry(i));
        std::sort(state.entries.begin(), state.entries.end(), before);
    }
    pass.order.clear();
    pass.order.reserve(state.entries.size());
    for (const SortEntry& e : state.entries) pass.order.push_back(e.index);
}

}  // namespace

void RenderCollector::Collect(World& world, RenderFrame& frame) {
    frame.screenWidth = world.GetScreen().Width();
    frame.screenHeight = world.GetScreen().Height();

    CollectorState& state = world.GetState<CollectorState>();
    state.Refresh(world);
    state.RefreshLive(world);
    GatherItems(state, SortingLayers::Of(world), frame.sceneDraws);
    GatherCameras(state);
    frame.cameras.resize(state.active.size());
    for (std::size_t i = 0; i < state.active.size(); ++i) FillPass(state, frame.sceneDraws, *state.active[i], frame.cameras[i]);
}

}  // namespace engine
