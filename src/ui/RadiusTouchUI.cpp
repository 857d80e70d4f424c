#include "src/ui/RadiusTouchUI.h"

#include <array>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"

VINTREL_COMPONENT(RadiusTouchUI)

std::span<const std::pair<RadiusTouchUI::Priority, std::string_view>> engine::EnumNames<RadiusTouchUI::Priority>::Get() {
    static constexpr std::array<std::pair<RadiusTouchUI::Priority, std::string_view>, 3> NAMES{{
        {RadiusTouchUI::Priority::Low, "Low"},
        {RadiusTouchUI::Priority::Normal, "Normal"},
        {RadiusTouchUI::Priority::High, "High"},
    }};
    return NAMES;
}

engine::Canvas* RadiusTouchUI::FindCanvas(const engine::Transform& transform) {
    const engine::SceneObject* parent = transform.GetObject().GetParent();
    return parent ? parent->GetComponentInParent<engine::Canvas>() : nullptr;
}
