#include "src/presentation/Marker.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/render/SpriteRenderer.h"

namespace Tamprig {

void Marker::OnStart() {
    if (auto* renderer = GetComponent<engine::SpriteRenderer>()) renderer->SetEnabled(false);
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::Marker)
