#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

class RadiusRaycaster;

/// One page raycaster's proposal for one pointer event; pooled by RadiusRaycastHandler.
class RadiusRaycasterResult {
public:
    /// The event being answered; valid only during the handler's raycast.
    const engine::PointerEventData* m_eventData = nullptr;
    engine::Ref<RadiusRaycaster> m_rayCaster;
    /// The raycaster's results; the first one is the proposal.
    std::vector<engine::RaycastResult> m_list;

    /// Ordering of two proposals (negative puts r1 first): the one whose graphic really holds
    /// the finger, else the nearer one, else the higher canvas sorting order, else the smaller depth.
    static int Compare(const RadiusRaycasterResult& r1, const RadiusRaycasterResult& r2);

    void Clear();
};
