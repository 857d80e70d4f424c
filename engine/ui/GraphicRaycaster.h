#pragma once

#include <vector>

#include "engine/assets/Fields.h"
#include "engine/ui/BaseRaycaster.h"

namespace engine {

class Canvas;

/// The plain hit test of a canvas: the graphics whose rectangle holds the point, that are
/// raycast targets and pass their own filter (canvas groups), topmost first.
class GraphicRaycaster : public BaseRaycaster {
public:
    void Raycast(const PointerEventData& event, std::vector<RaycastResult>& results) override;
    Camera* GetEventCamera() const override;
    int GetSortOrderPriority() const override;
    int GetRenderOrderPriority() const override;

    /// Skip graphics turned away from the viewer (flipped about x or y).
    bool m_ignoreReversedGraphics = true;
    VINTREL_FIELDS(GraphicRaycaster, m_ignoreReversedGraphics)

private:
    struct Candidate {
        int entry;
        int depth;
        glm::vec3 world;
    };
    Canvas* GetCanvas() const;

    std::vector<Candidate> m_candidates;  // kept between calls so a raycast doesn't allocate
};

}  // namespace engine
