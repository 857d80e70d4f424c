#include "src/ui/RadiusRaycasterResult.h"

#include "src/ui/RadiusRaycaster.h"

namespace {

struct Measured {
    RadiusRaycaster::Probe probe;
    bool within = false;
    float distance = 0.0f;
};

bool Measure(const RadiusRaycasterResult& r, Measured& out) {
    const RadiusRaycaster* caster = r.m_rayCaster.Get();
    if (!caster || r.m_list.empty()) return false;
    const engine::RaycastResult& hit = r.m_list.front();
    const glm::vec2 pointer = r.m_eventData ? r.m_eventData->position : glm::vec2(0.0f);
    if (!caster->ProbeAt(hit.depth, hit.gameObject.Get(), caster->GetEventCamera(), pointer, out.probe)) return false;
    out.within = RadiusRaycaster::IsWithin(out.probe, out.distance);
    return true;
}

int SortingOrderOf(const RadiusRaycasterResult& r) {
    const engine::Canvas* canvas = r.m_rayCaster ? r.m_rayCaster->GetCanvas() : nullptr;
    return canvas ? canvas->GetSortingOrder() : 0;
}

}  // namespace

int RadiusRaycasterResult::Compare(const RadiusRaycasterResult& r1, const RadiusRaycasterResult& r2) {
    Measured a, b;
    if (!Measure(r1, a) || !Measure(r2, b) || a.probe.graphic == b.probe.graphic) return 0;
    if (a.within != b.within) return a.within ? -1 : 1;
    if (!a.within && a.distance != b.distance) return a.distance < b.distance ? -1 : 1;
    const int order1 = SortingOrderOf(r1), order2 = SortingOrderOf(r2);
    if (order1 != order2) return order1 > order2 ? -1 : 1;
    // Depths of different canvases, smaller first: the opposite of the order within one canvas.
    const int depth1 = r1.m_list.front().depth, depth2 = r2.m_list.front().depth;
    return depth1 == depth2 ? 0 : depth1 < depth2 ? -1 : 1;
}

void RadiusRaycasterResult::Clear() {
    m_eventData = nullptr;
    m_rayCaster.Reset();
    m_list.clear();
}
