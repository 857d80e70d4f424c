#include "src/presentation/VaskMarker.h"

#include "src/presentation/Marker.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"

void VaskMarker::OnStart() {
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(false);
}

VINTREL_COMPONENT(VaskMarker)
// The game's name for the same marker, so assets may use either.
VINTREL_COMPONENT(Tamprig::Marker)
