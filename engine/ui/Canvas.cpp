#include "engine/ui/Canvas.h"

#include <array>
#include <cmath>

#include <glm/gtc/matrix_inverse.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Ray.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

VINTREL_COMPONENT(engine::Canvas)

namespace engine {

std::span<const std::pair<Canvas::RenderMode, std::string_view>> EnumNames<Canvas::RenderMode>::Get() {
    static constexpr std::array<std::pair<Canvas::RenderMode, std::string_view>, 3> NAMES{{
        {Canvas::RenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
        {Canvas::RenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
        {Canvas::RenderMode::WorldSpace, "WorldSpace"},
    }};
    return NAMES;
}

void Canvas::OnAttached() {
    if (!dynamic_cast<RectTransform*>(&GetTransform())) GetObject().AddComponent<RectTransform>();
}

const Canvas& Canvas::Root() const {
    const Canvas* root = this;
    for (const SceneObject* o = GetObject().GetParent(); o; o = o->GetParent())
        if (const Canvas* c = o->GetComponent<Canvas>()) root = c;
    return *root;
}

bool Canvas::IsScreenSpaceCamera() const {
    const Canvas& root = Root();
    return root.m_renderMode == RenderMode::ScreenSpaceCamera && root.m_worldCamera;
}

bool Canvas::IsOverlay() const {
    const Canvas& root = Root();
    return root.m_renderMode == RenderMode::ScreenSpaceOverlay ||
           (root.m_renderMode == RenderMode::ScreenSpaceCamera && !root.m_worldCamera);
}

Camera* Canvas::GetEventCamera() const {
    if (IsOverlay()) return nullptr;
    const Canvas& root = Root();
    if (root.m_worldCamera) return root.m_worldCamera.Get();
    return root.m_renderMode == RenderMode::WorldSpace ? Camera::GetMain(GetWorld()) : nullptr;
}

float Canvas::GetScaleFactor() const {
    if (!m_scaleWithScreenSize || m_referenceResolution.x <= 0 || m_referenceResolution.y <= 0) return m_scaleFactor;
    const Screen& screen = GetWorld().GetScreen();
    // Blends the width and height ratios in log space, so halfway is the geometric mean.
    const float log_w = std::log2(static_cast<float>(screen.Width()) / m_referenceResolution.x);
    const float log_h = std::log2(static_cast<float>(screen.Height()) / m_referenceResolution.y);
    const float t = std::clamp(m_matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp2(log_w + (log_h - log_w) * t);
}

bool Canvas::IsRootCanvas() const {
    const SceneObject* parent = GetObject().GetParent();
    return !parent || !parent->GetComponentInParent<Canvas>();
}

Canvas* Canvas::GetRootCanvas() { return const_cast<Canvas*>(&Root()); }

namespace {

bool Near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::lessThan(glm::abs(a - b), glm::vec3(1e-4f))); }

}  // namespace

void Canvas::UpdateLayout() {
    World& world = GetWorld();
    const Screen& screen = world.GetScreen();
    // What the layout depends on: the screen, the mode, this canvas's own pose and its camera's.
    auto pose_key = [this] {
        std::uint64_t key = GetTransform().GetVersion();
        if (const Camera* camera = m_renderMode == RenderMode::ScreenSpaceCamera ? m_worldCamera.Get() : nullptr) {
            camera->GetTransform().WorldMatrix();
            key += camera->GetTransform().GetWorldStamp();
        }
        return key;
    };
    if (m_layoutPoseKey == pose_key() && m_layoutMode == m_renderMode && m_layoutStructure == world.GetStructureVersion() &&
        m_layoutWidth == screen.Width() && m_layoutHeight == screen.Height())
        return;
    ApplyScreenLayout();
    // The layout's own writes count as the state it was made for.
    m_layoutPoseKey = pose_key();
    m_layoutMode = m_renderMode;
    m_layoutStructure = world.GetStructureVersion();
    m_layoutWidth = screen.Width();
    m_layoutHeight = screen.Height();
}

void Canvas::ApplyScreenLayout() {
    if (m_renderMode == RenderMode::WorldSpace || !IsRootCanvas()) return;
    auto* rect = dynamic_cast<RectTransform*>(&GetTransform());
    if (!rect) return;
    const Screen& screen = GetWorld().GetScreen();
    const float scale = GetScaleFactor();
    const glm::vec2 screen_size(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
    glm::vec3 position(screen_size * 0.5f, 0.0f);
    glm::quat rotation(1.0f, 0.0f, 0.0f, 0.0f);
    float world_scale = scale;
    if (const Camera* camera = m_renderMode == RenderMode::ScreenSpaceCamera ? m_worldCamera.Get() : nullptr) {
        const Transform& ct = camera->GetTransform();
        const float view_height = camera->IsOrthographic()
                                      ? 2.0f * camera->GetOrthographicSize()
                                      : 2.0f * m_planeDistance * std::tan(glm::radians(camera->GetFieldOfView()) * 0.5f);
        position = ct.GetPosition() + ct.Forward() * m_planeDistance;
        rotation = ct.GetRotation();
        world_scale = view_height * scale / screen_size.y;
    }
    // Writes only what changed: every pose write invalidates the layout caches.
    const glm::vec2 size = screen_size / scale;
    if (rect->GetAnchorMin() != rect->GetAnchorMax()) {
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
    }
    if (rect->GetPivot() != glm::vec2(0.5f)) rect->SetPivot({0.5f, 0.5f});
    if (glm::any(glm::greaterThan(glm::abs(rect->GetSizeDelta() - size), glm::vec2(1e-3f)))) rect->SetSizeDelta(size);
    if (!Near(rect->GetPosition(), position)) rect->SetPosition(position);
    if (std::abs(glm::dot(rect->GetRotation(), rotation)) < 1.0f - 1e-6f) rect->SetRotation(rotation);
    const glm::vec3 parent_scale = rect->GetParent() ? rect->GetParent()->GetLossyScale() : glm::vec3(1.0f);
    const glm::vec3 local_scale = glm::vec3(world_scale) / parent_scale;
    if (!Near(rect->GetLocalScale(), local_scale)) rect->SetLocalScale(local_scale);
}

const std::vector<Canvas::GraphicEntry>& Canvas::GetGraphicEntries() {
    UpdateLayout();
    const World& world = GetWorld();
    if (m_entriesStructure != world.GetStructureVersion()) {
        // Type checks happen only here, when the tree changed; pose refreshes reuse the lists.
        m_nodes.clear();
        m_entries.clear();
        ListNodes(GetObject(), -1, true);
        m_entriesStructure = world.GetStructureVersion();
        m_entriesEpoch = 0;
        m_posesKey = 0;
    }
    if (m_entriesEpoch != world.GetTransformEpoch()) {
        // Something moved somewhere; only a change in this subtree (or above it) matters.
        // Versions only grow, so their sum changes whenever one of them does.
        std::uint64_t key = 0;
        for (const Node& node : m_nodes) key += node.transform->GetVersion();
        if (const Transform* parent = GetTransform().GetParent()) {
            parent->WorldMatrix();
            key += parent->GetWorldStamp();
        }
        if (key != m_posesKey) {
            RefreshPoses();
            m_posesKey = key;
        }
        m_entriesEpoch = world.GetTransformEpoch();
    }
    return m_entries;
}

void Canvas::ListNodes(SceneObject& object, int parent, bool is_root) {
    // A nested canvas draws its own subtree.
    if (!is_root && object.GetComponent<Canvas>()) return;
    const int index = static_cast<int>(m_nodes.size());
    Transform& transform = object.GetTransform();
    m_nodes.push_back({&transform, dynamic_cast<const RectTransform*>(&transform), object.GetComponent<CanvasGroup>(), parent});
    for (const auto& c : object.GetAllComponents()) {
        auto* graphic = dynamic_cast<Graphic*>(c.get());
        if (!graphic || !graphic->IsAlive()) continue;
        graphic->m_depth = static_cast<int>(m_entries.size());
        GraphicEntry& entry = m_entries.emplace_back();
        entry.graphic = graphic;
        entry.node = index;
        entry.worldStamp = 0;
    }
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        SceneObject& child = object.GetChild(i);
        if (child.IsAlive()) ListNodes(child, index, false);
    }
}

void Canvas::RefreshPoses() {
    m_nodeRect.resize(m_nodes.size());
    for (std::size_t i = 0; i < m_nodes.size(); ++i) {
        const Node& node = m_nodes[i];
        glm::vec4 parent_rect(0.0f);
        if (node.parent >= 0) {
            parent_rect = m_nodeRect[static_cast<std::size_t>(node.parent)];
        } else if (const auto* r = dynamic_cast<const RectTransform*>(node.transform->GetParent())) {
            parent_rect = r->GetRect();
        }
        m_nodeRect[i] = node.rect ? node.rect->RectIn(parent_rect) : glm::vec4(0.0f);
    }
    for (GraphicEntry& entry : m_entries) {
        const auto n = static_cast<std::size_t>(entry.node);
        entry.rect = m_nodeRect[n];
        // World matrices are cached per transform: only moved graphics pay for an inverse.
        const Transform& transform = *m_nodes[n].transform;
        const glm::mat4& world = transform.WorldMatrix();
        if (entry.worldStamp == transform.GetWorldStamp()) continue;
        entry.worldStamp = transform.GetWorldStamp();
        entry.localToWorld = world;
        entry.worldToLocal = glm::affineInverse(world);
        // A straight ray from (x, y, z) along +z meets the local plane z = 0 at a point that
        // is affine in x and y; any z works, so take 0.
        const glm::mat4& m = entry.worldToLocal;
        const glm::vec3 d = glm::vec3(m[2]);
        entry.faceOn = std::abs(d.z) > 1e-9f;
        const float k = entry.faceOn ? 1.0f / d.z : 0.0f;
        const glm::vec3 cx = glm::vec3(m[0]), cy = glm::vec3(m[1]), c0 = glm::vec3(m[3]);
        entry.screenX = glm::vec2(cx) - glm::vec2(d) * (cx.z * k);
        entry.screenY = glm::vec2(cy) - glm::vec2(d) * (cy.z * k);
        entry.screenOrigin = glm::vec2(c0) - glm::vec2(d) * (c0.z * k);
    }
}

Ray Canvas::ScreenPointToRay(glm::vec2 screen_point) const {
    if (const Camera* camera = GetEventCamera()) return camera->ScreenPointToRay(screen_point);
    // Overlays live in screen pixels: look straight along +z from far in front.
    return Ray(glm::vec3(screen_point, -1.0e5f), glm::vec3(0.0f, 0.0f, 1.0f));
}

bool Canvas::LocalPoint(const GraphicEntry& entry, const Ray& ray, glm::vec2& local) {
    const glm::vec3 o = glm::vec3(entry.worldToLocal * glm::vec4(ray.GetOrigin(), 1.0f));
    const glm::vec3 d = glm::vec3(entry.worldToLocal * glm::vec4(ray.GetDirection(), 0.0f));
    if (std::abs(d.z) < 1e-9f) return false;
    const float t = -o.z / d.z;
    if (t < 0) return false;
    local = glm::vec2(o + d * t);
    return true;
}

}  // namespace engine
