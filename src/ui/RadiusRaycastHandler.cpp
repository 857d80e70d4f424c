#include "src/ui/RadiusRaycastHandler.h"

#include <algorithm>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/ui/RadiusRaycaster.h"

VINTREL_COMPONENT(RadiusRaycastHandler)

engine::Ref<RadiusRaycastHandler> RadiusRaycastHandler::_instance;

void RadiusRaycastHandler::OnCreate() {
    _instance.Reset(this);
    m_pool.reserve(INITIAL_POOL_SIZE);
    m_rayCasterResults.reserve(INITIAL_POOL_SIZE);
    for (int i = 0; i < INITIAL_POOL_SIZE; ++i) {
        auto result = std::make_unique<RadiusRaycasterResult>();
        result->m_list.reserve(1);  // a raycaster proposes one result: warm from the start
        m_pool.push_back(std::move(result));
    }
    // Pages kept across scene loads stay enabled while the scene (and the handler it carried)
    // is replaced: the new handler takes them over, or an open page would stop taking touches.
    for (RadiusRaycaster* raycaster : GetWorld().FindObjectsOfType<RadiusRaycaster>())
        if (raycaster->IsActiveAndEnabled()) AddToList(*raycaster);
}

void RadiusRaycastHandler::AddToList(RadiusRaycaster& r) {
    for (const auto& entry : m_enabledList)
        if (entry.Get() == &r) return;
    m_enabledList.emplace_back(&r);
}

void RadiusRaycastHandler::RemoveFromList(RadiusRaycaster& r) {
    std::erase_if(m_enabledList, [&r](const engine::Ref<RadiusRaycaster>& e) { return e.Get() == &r || !e; });
}

// Which spare object serves is not observable (they are cleared on return), so the pool is
// used from its end, which neither shifts nor allocates.
std::unique_ptr<RadiusRaycasterResult> RadiusRaycastHandler::TakeFromPool() {
    if (m_pool.empty()) return std::make_unique<RadiusRaycasterResult>();
    std::unique_ptr<RadiusRaycasterResult> result = std::move(m_pool.back());
    m_pool.pop_back();
    return result;
}

void RadiusRaycastHandler::ReturnToPool(std::unique_ptr<RadiusRaycasterResult> result) {
    result->Clear();
    m_pool.push_back(std::move(result));
}

void RadiusRaycastHandler::Raycast(const engine::PointerEventData& eventData,
                                   std::vector<engine::RaycastResult>& resultAppendList) {
    m_rayCasterResults.clear();
    for (std::size_t i = 0; i < m_enabledList.size(); ++i) {
        RadiusRaycaster* caster = m_enabledList[i].Get();
        if (!caster) continue;
        std::unique_ptr<RadiusRaycasterResult> result = TakeFromPool();
        result->m_eventData = &eventData;
        result->m_rayCaster.Reset(caster);
        caster->RaycastManual(eventData, result->m_list);
        if (result->m_list.empty()) ReturnToPool(std::move(result));
        else m_rayCasterResults.push_back(std::move(result));
    }
    // The first of the sorted proposals, found by a scan (the order is not a strict one).
    const RadiusRaycasterResult* best = nullptr;
    for (const auto& proposal : m_rayCasterResults)
        if (!best || RadiusRaycasterResult::Compare(*best, *proposal) > 0) best = proposal.get();
    if (best) resultAppendList.push_back(best->m_list.front());
    for (auto& proposal : m_rayCasterResults) ReturnToPool(std::move(proposal));
    m_rayCasterResults.clear();
}
