#include "src/ui/VaskFPS.h"

#include <cmath>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"

VINTREL_COMPONENT(VaskFPS)

void VaskFPS::OnCreate() { GetObject().SetActive(false); }

void VaskFPS::OnUpdate() {
    deltaTime += (GetWorld().GetTime().DeltaTime() - deltaTime) * 0.1f;
    // A frozen clock has no rate; the readout keeps its last figure.
    if (!fpsText || deltaTime <= 0.0f) return;
    fpsText->SetText(std::to_string(static_cast<long long>(std::ceil(1.0f / deltaTime))));
}
