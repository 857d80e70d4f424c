#include "src/game/PileTarget.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "src/game/PileEntity.h"

namespace Tamprig {

PileTarget::Band PileTarget::PerfectBand(const PileEntity& pile) {
    const auto heights = pile.GetMarkerHeights();
    const float great = heights[2];
    const float perfect = heights[3];
    // Perfect holds until the perfect marker is PERFECT_DEPTH (negative) below the ground.
    return {great, perfect - PileEntity::PERFECT_DEPTH};
}

void PileTarget::Place(const PileEntity& pile, int sortingOrder) {
    auto* band = GetObject().GetComponent<engine::SpriteRenderer>();
    if (!band || !pile.m_holder) return;
    const Band b = PerfectBand(pile);
    // The heights are the pile's own; the band lives under the holder, wherever it stands.
    const float holder_y = pile.m_holder->GetLocalPosition().y;
    engine::Transform& tm = GetTransform();
    const glm::vec3 at = tm.GetLocalPosition();
    tm.SetLocalPosition({at.x, b.bottom - holder_y, at.z});
    const float height = b.top - b.bottom;
    band->SetSize({band->GetSize().x, height});
    band->SetSortingOrder(sortingOrder);
    // The pointers beside the pile: at the band's middle, however thin it is.
    for (std::size_t i = 0; i < tm.GetChildCount(); ++i) {
        engine::Transform& pointer = tm.GetChild(i);
        const glm::vec3 p = pointer.GetLocalPosition();
        pointer.SetLocalPosition({p.x, height * 0.5f, p.z});
        if (auto* sprite = pointer.GetObject().GetComponent<engine::SpriteRenderer>()) sprite->SetSortingOrder(sortingOrder);
    }
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::PileTarget)
