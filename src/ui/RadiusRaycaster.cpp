#include "src/ui/RadiusRaycaster.h"

#include <array>
#include <climits>
#include <cstdint>
#include <limits>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Ray.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "src/ui/RadiusRaycastHandler.h"
#include "src/ui/RadiusTouchUI.h"

VINTREL_COMPONENT(RadiusRaycaster)

std::span<const std::pair<RadiusRaycaster::BlockingObjects, std::string_view>>
engine::EnumNames<RadiusRaycaster::BlockingObjects>::Get() {
    using B = RadiusRaycaster::BlockingObjects;
    static constexpr std::array<std::pair<B, std::string_view>, 4> NAMES{{
        {B::None, "None"},
        {B::TwoD, "TwoD"},
        {B::ThreeD, "ThreeD"},
        {B::All, "All"},
    }};
    return NAMES;
}

std::vector<RadiusRaycaster::Probe> RadiusRaycaster::s_SortedGraphics;

namespace {

constexpr float NO_GRAPHIC_DISTANCE = 1000000.0f;

struct Margins {
    float left, top, right, bottom;
};

glm::vec4 Enlarged(const glm::vec4& rect, const Margins& m) {
    return {rect.x - m.left, rect.y - m.bottom, rect.z + m.left + m.right, rect.w + m.bottom + m.top};
}

/// The real rectangle, grown by the inner border offsets when the graphic uses them.
glm::vec4 InnerRect(const RadiusRaycaster::Probe& p) {
    const RadiusTouchUI* t = p.touch;
    if (!t || !t->m_useInnerBorderOffset) return p.rect;
    return Enlarged(p.rect, {t->m_innerBorderOffsetLeft, t->m_innerBorderOffsetTop, t->m_innerBorderOffsetRight,
                             t->m_innerBorderOffsetBottom});
}

/// Squared distance from the point to the rectangle, 0 inside.
float SqrDistance(const glm::vec4& rect, glm::vec2 p) {
    const float dx = p.x < rect.x ? rect.x - p.x : p.x > rect.x + rect.z ? p.x - (rect.x + rect.z) : 0.0f;
    const float dy = p.y < rect.y ? rect.y - p.y : p.y > rect.y + rect.w ? p.y - (rect.y + rect.w) : 0.0f;
    return dx * dx + dy * dy;
}

/// Touch radius plus inner border of a candidate that gets margins.
Margins CandidateMargins(const RadiusTouchUI* t, const RadiusRaycaster* caster) {
    Margins m{};
    if (t && t->m_overloadGlobalTouchRadius) {
        m = {t->m_touchRadiusLeft, t->m_touchRadiusTop, t->m_touchRadiusRight, t->m_touchRadiusBottom};
    } else {
        const float x = caster ? caster->m_globalRadiusOverloadX : 10.0f;
        const float y = caster ? caster->m_globalRadiusOverloadY : 10.0f;
        m = {x, y, x, y};
    }
    if (t && t->m_useInnerBorderOffset) {
        m.left += t->m_innerBorderOffsetLeft;
        m.top += t->m_innerBorderOffsetTop;
        m.right += t->m_innerBorderOffsetRight;
        m.bottom += t->m_innerBorderOffsetBottom;
    }
    return m;
}

int ByDepth(const RadiusRaycaster::Probe& a, const RadiusRaycaster::Probe& b) {
    return a.depth == b.depth ? 0 : a.depth > b.depth ? -1 : 1;
}

int DepthIn(const std::vector<engine::Canvas::GraphicEntry>& entries, const engine::Graphic* graphic) {
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (entries[i].graphic == graphic) return static_cast<int>(i);
    return -1;
}

int ClampedPriority(std::int64_t value) { return static_cast<int>(std::clamp<std::int64_t>(value, INT_MIN, INT_MAX)); }

}  // namespace

// ---- registration --------------------------------------------------------------------------

void RadiusRaycaster::OnEnable() {
    if (RadiusRaycastHandler* handler = RadiusRaycastHandler::I()) handler->AddToList(*this);
}

void RadiusRaycaster::OnDisable() {
    if (RadiusRaycastHandler* handler = RadiusRaycastHandler::I()) handler->RemoveFromList(*this);
}

// ---- reported values ----------------------------------------------------------------------

engine::Canvas* RadiusRaycaster::GetCanvas() const {
    if (!m_Canvas) const_cast<RadiusRaycaster*>(this)->m_Canvas.Reset(GetComponent<engine::Canvas>());
    return m_Canvas.Get();
}

engine::Camera* RadiusRaycaster::GetEventCamera() const {
    const engine::Canvas* canvas = GetCanvas();
    return canvas ? canvas->GetEventCamera() : nullptr;
}

// Sorting orders may be negative; the difference is clamped instead of overflowing.
int RadiusRaycaster::GetSortOrderPriority() const {
    const engine::Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsOverlay()) return BaseRaycaster::GetSortOrderPriority();
    return ClampedPriority(std::int64_t{INT_MAX} - canvas->GetSortingOrder());
}

int RadiusRaycaster::GetRenderOrderPriority() const {
    const engine::Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsOverlay()) return BaseRaycaster::GetRenderOrderPriority();
    return ClampedPriority(std::int64_t{INT_MAX} - canvas->GetRenderOrder());
}

// ---- hit test -----------------------------------------------------------------------------

void RadiusRaycaster::Raycast(const engine::PointerEventData& eventData, std::vector<engine::RaycastResult>& resultAppendList) {
    if (!RadiusRaycastHandler::I()) RaycastManual(eventData, resultAppendList);
}

void RadiusRaycaster::RaycastManual(const engine::PointerEventData& eventData,
                                    std::vector<engine::RaycastResult>& resultAppendList) {
    engine::Canvas* canvas = GetCanvas();
    if (!canvas || !canvas->IsActiveAndEnabled()) return;
    const engine::Camera* camera = GetEventCamera();
    const glm::vec2 p = eventData.position;

    glm::vec2 viewport;
    if (camera) {
        viewport = glm::vec2(camera->ScreenToViewportPoint(glm::vec3(p, 0.0f)));
    } else {
        const engine::Screen& screen = GetWorld().GetScreen();
        viewport = p / glm::vec2(static_cast<float>(screen.Width()), static_cast<float>(screen.Height()));
    }
    if (viewport.x < 0 || viewport.x > 1 || viewport.y < 0 || viewport.y > 1) return;

    // Scene objects in front of the canvas would block here; the engine offers no ray casts
    // against them yet, so nothing does.
    const float hit_distance = std::numeric_limits<float>::max();

    m_RaycastResults.clear();
    Raycast(*canvas, camera, p, m_RaycastResults, this);
    // Overlays have no event camera, so a camera means a canvas seen through it.
    for (const engine::Graphic* graphic : m_RaycastResults) {
        if (ignoreReversedGraphics) {
            const glm::vec3 forward = camera ? camera->GetTransform().Forward() : glm::vec3(0.0f, 0.0f, 1.0f);
            if (glm::dot(forward, graphic->GetTransform().Forward()) <= 0) continue;
        }
        const float distance =
            camera ? glm::length(canvas->GetTransform().GetPosition() - camera->GetTransform().GetPosition()) : 0.0f;
        if (hit_distance <= distance) continue;
        engine::RaycastResult& r = resultAppendList.emplace_back();
        r.gameObject.Reset(&graphic->GetObject());
        r.module.Reset(this);
        r.distance = distance;
        r.index = static_cast<float>(resultAppendList.size() - 1);
        r.depth = DepthIn(canvas->GetGraphicEntries(), graphic);
    }
    m_RaycastResults.clear();
}

bool RadiusRaycaster::MakeProbe(const engine::Canvas::GraphicEntry& entry, int depth, const engine::Camera* eventCamera,
                                glm::vec2 pointerPosition, const engine::Ray* ray, Probe& out) {
    out.graphic = entry.graphic;
    out.rect = entry.rect;
    out.depth = depth;
    if (!eventCamera) return engine::Canvas::OverlayLocalPoint(entry, pointerPosition, out.local);
    if (ray) return engine::Canvas::LocalPoint(entry, *ray, out.local);
    return engine::Canvas::LocalPoint(entry, eventCamera->ScreenPointToRay(pointerPosition), out.local);
}

const RadiusTouchUI* RadiusRaycaster::TouchOf(const engine::Canvas& canvas, std::size_t index) const {
    const auto& entries = const_cast<engine::Canvas&>(canvas).GetGraphicEntries();
    const std::uint64_t structure = GetWorld().GetStructureVersion();
    // Type lookups are slow here, so they run once per tree change, not per pointer event.
    if (m_touchCanvas.Get() != &canvas || m_touchStructure != structure || m_touchUIs.size() != entries.size()) {
        m_touchUIs.clear();
        for (const auto& entry : entries) m_touchUIs.emplace_back(entry.graphic->GetComponent<RadiusTouchUI>());
        m_touchCanvas.Reset(const_cast<engine::Canvas*>(&canvas));
        m_touchStructure = structure;
    }
    return index < m_touchUIs.size() ? m_touchUIs[index].Get() : nullptr;
}

void RadiusRaycaster::Raycast(engine::Canvas& canvas, const engine::Camera* eventCamera, glm::vec2 pointerPosition,
                              std::vector<const engine::Graphic*>& results, const RadiusRaycaster* caster) {
    s_SortedGraphics.clear();
    if (!canvas.IsActiveAndEnabled()) return;
    const auto& entries = canvas.GetGraphicEntries();
    const engine::Ray ray = eventCamera ? eventCamera->ScreenPointToRay(pointerPosition) : engine::Ray();
    const bool global = caster && caster->m_globalRadiusOverload;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const engine::Canvas::GraphicEntry& entry = entries[i];
        const engine::Graphic& graphic = *entry.graphic;
        // Inactive graphics are listed but not drawn (depth -1).
        if (!graphic.IsRaycastTarget() || !graphic.IsActiveAndEnabled()) continue;
        Probe probe;
        if (!MakeProbe(entry, static_cast<int>(i), eventCamera, pointerPosition, &ray, probe)) continue;
        probe.touch = caster ? caster->TouchOf(canvas, i) : graphic.GetComponent<RadiusTouchUI>();
        const glm::vec4 area = probe.touch || global ? Enlarged(entry.rect, CandidateMargins(probe.touch, caster)) : entry.rect;
        if (!engine::Canvas::RectContains(area, probe.local)) continue;
        if (!graphic.PassesRaycastFilter()) continue;
        s_SortedGraphics.push_back(probe);
    }
    // Only the first of the sorted candidates is wanted: a scan finds it without sorting by a
    // rule that is not a strict ordering. Each pair is settled as a sort of two would.
    const Probe* best = nullptr;
    for (const Probe& candidate : s_SortedGraphics)
        if (!best || CompareProbes(*best, candidate, caster) > 0) best = &candidate;
    if (best) results.push_back(best->graphic);
    s_SortedGraphics.clear();
}

int RadiusRaycaster::CompareProbes(const Probe& a, const Probe& b, const RadiusRaycaster* caster) {
    if (a.graphic == b.graphic) return 0;
    using Priority = RadiusTouchUI::Priority;
    if ((a.touch && b.touch) || (caster && caster->m_globalRadiusOverload)) {
        if (a.touch && b.touch && a.touch->m_priority != b.touch->m_priority)
            return a.touch->m_priority > b.touch->m_priority ? -1 : 1;
        const glm::vec4 ra = InnerRect(a), rb = InnerRect(b);
        const bool in_a = engine::Canvas::RectContains(ra, a.local);
        const bool in_b = engine::Canvas::RectContains(rb, b.local);
        if (in_a != in_b) return in_a ? -1 : 1;
        if (!in_a) return SqrDistance(ra, a.local) < SqrDistance(rb, b.local) ? -1 : 1;
        return ByDepth(a, b);
    }
    if (a.touch) {
        if (a.touch->m_priority == Priority::Low) return 1;
        if (a.touch->m_priority == Priority::High) return -1;
        if (!engine::Canvas::RectContains(InnerRect(a), a.local)) return 1;
    } else if (b.touch) {
        if (b.touch->m_priority == Priority::Low) return -1;
        if (b.touch->m_priority == Priority::High) return 1;
        if (!engine::Canvas::RectContains(InnerRect(b), b.local)) return -1;
    }
    return ByDepth(a, b);
}

bool RadiusRaycaster::IsWithin(const Probe& p, float& bestDistances) {
    if (!p.graphic) {
        bestDistances = NO_GRAPHIC_DISTANCE;
        return false;
    }
    const glm::vec4 rect = InnerRect(p);
    bestDistances = SqrDistance(rect, p.local);
    return engine::Canvas::RectContains(rect, p.local);
}

namespace {

/// A probe for a graphic known only by itself: through its canvas's entry at its depth.
bool ProbeOfGraphic(const engine::Graphic* g, const engine::Camera* eventCamera, glm::vec2 pointerPosition,
                    RadiusRaycaster::Probe& out) {
    if (!g) return false;
    engine::Canvas* canvas = g->GetCanvas();
    const int depth = g->GetDepth();
    if (!canvas || depth < 0) return false;
    const auto& entries = canvas->GetGraphicEntries();
    if (static_cast<std::size_t>(depth) >= entries.size()) return false;
    const auto& entry = entries[static_cast<std::size_t>(depth)];
    out.graphic = g;
    out.rect = entry.rect;
    out.depth = depth;
    out.touch = g->GetComponent<RadiusTouchUI>();
    return eventCamera ? engine::Canvas::LocalPoint(entry, eventCamera->ScreenPointToRay(pointerPosition), out.local)
                       : engine::Canvas::OverlayLocalPoint(entry, pointerPosition, out.local);
}

}  // namespace

int RadiusRaycaster::CompareGraphics(const engine::Graphic* g1, const engine::Graphic* g2, const engine::Camera* eventCamera,
                                     glm::vec2 pointerPosition, const RadiusRaycaster* caster) {
    if (g1 == g2) return 0;
    Probe a, b;
    const bool has_a = ProbeOfGraphic(g1, eventCamera, pointerPosition, a);
    const bool has_b = ProbeOfGraphic(g2, eventCamera, pointerPosition, b);
    if (!has_a || !has_b) return has_a == has_b ? 0 : has_a ? -1 : 1;
    return CompareProbes(a, b, caster);
}

bool RadiusRaycaster::IsWithin(const engine::Graphic* g, const engine::Camera* eventCamera, glm::vec2 pointerPosition,
                               const RadiusRaycaster* caster, float& bestDistances) {
    (void)caster;
    Probe p;
    if (!ProbeOfGraphic(g, eventCamera, pointerPosition, p)) p = Probe{};
    return IsWithin(p, bestDistances);
}

bool RadiusRaycaster::ProbeAt(int depth, const engine::SceneObject* object, const engine::Camera* eventCamera,
                              glm::vec2 pointerPosition, Probe& out) const {
    engine::Canvas* canvas = GetCanvas();
    if (!canvas || depth < 0 || !object) return false;
    const auto& entries = canvas->GetGraphicEntries();
    const auto index = static_cast<std::size_t>(depth);
    if (index >= entries.size() || &entries[index].graphic->GetObject() != object) return false;
    if (!MakeProbe(entries[index], depth, eventCamera, pointerPosition, nullptr, out)) {
        out = Probe{};
        return false;
    }
    out.touch = TouchOf(*canvas, index);
    return true;
}

glm::vec4 RadiusRaycaster::RectTransformToScreenSpace(const engine::RectTransform& transform) {
    const glm::vec2 size = transform.GetSize() * glm::vec2(transform.GetLossyScale());
    const glm::vec3 position = transform.GetPosition();
    const float screen_height = static_cast<float>(transform.GetWorld().GetScreen().Height());
    const glm::vec2 pivot = transform.GetPivot();
    return {position.x - size.x * pivot.x, (screen_height - position.y) - size.y * (1.0f - pivot.y), size.x, size.y};
}
