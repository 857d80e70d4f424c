#include "src/presentation/VaskMarker.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"

void VaskMarker::OnStart() {
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(false);
}

VINTREL_COMPONENT(VaskMarker)
