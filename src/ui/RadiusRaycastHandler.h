#pragma once

#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/BaseRaycaster.h"
#include "src/ui/RadiusRaycasterResult.h"

class RadiusRaycaster;

/// The one raycaster the event system asks for toolkit pages: every enabled page raycaster
/// proposes at most one graphic and only the best proposal reaches the event system.
/// Proposals come from a pool made in advance, so a pointer event allocates nothing. When it
/// is created it takes over the page raycasters already enabled (pages that outlived the
/// scene of an earlier handler).
class RadiusRaycastHandler : public engine::BaseRaycaster {
public:
    static constexpr int INITIAL_POOL_SIZE = 50;

    static engine::Ref<RadiusRaycastHandler> _instance;
    static RadiusRaycastHandler* I() { return _instance.Get(); }

    /// Spare proposals; grows on demand, never shrinks.
    std::vector<std::unique_ptr<RadiusRaycasterResult>> m_pool;
    /// Enabled page raycasters in the order they were enabled.
    std::vector<engine::Ref<RadiusRaycaster>> m_enabledList;
    /// The proposals of the current pointer event.
    std::vector<std::unique_ptr<RadiusRaycasterResult>> m_rayCasterResults;

    void Raycast(const engine::PointerEventData& eventData, std::vector<engine::RaycastResult>& resultAppendList) override;
    engine::Camera* GetEventCamera() const override { return nullptr; }

    void AddToList(RadiusRaycaster& r);
    void RemoveFromList(RadiusRaycaster& r);

protected:
    void OnCreate() override;

private:
    std::unique_ptr<RadiusRaycasterResult> TakeFromPool();
    void ReturnToPool(std::unique_ptr<RadiusRaycasterResult> result);
};
