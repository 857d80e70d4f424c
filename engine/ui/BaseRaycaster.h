#pragma once

#include <climits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Camera;

/// A source of UI hits for the event system. An enabled raycaster registers itself with the
/// world's raycaster list; the event system asks every registered one and keeps the best hit.
/// A raycaster that only another raycaster asks (the toolkit's per-page ones) overrides
/// OnEnable and OnDisable without registering.
class BaseRaycaster : public Component {
public:
    /// Appends what lies under `event.position`, best first.
    virtual void Raycast(const PointerEventData& event, std::vector<RaycastResult>& results) = 0;
    /// The camera its hits are seen through; none for screen overlays.
    virtual Camera* GetEventCamera() const = 0;
    /// Overlay canvases rank their hits by these before anything else (higher first).
    virtual int GetSortOrderPriority() const { return INT_MIN; }
    virtual int GetRenderOrderPriority() const { return INT_MIN; }

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
