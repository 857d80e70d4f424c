#include "src/app/SplashGoneDetector.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Renderer.h"

VINTREL_COMPONENT(Vask::SplashGoneDetector)

namespace Vask {

namespace {

constexpr std::uint8_t FULL_RED = 255;

}  // namespace

void SplashGoneDetector::OnStart() {
    tex = engine::Bitmap(1, 1);
    StartRoutine(Detect());
}

engine::Routine SplashGoneDetector::Detect() {
    for (;;) {
        co_await engine::EndOfFrame{};
        engine::World& world = GetWorld();
        tex = engine::Renderer::Of(world).ReadPixels(world.GetScreen().Width() / 2, 0, 1, 1);
        if (!tex.Empty() && tex.Pixel(0, 0)[0] == FULL_RED) {
            if (onSplashScreenHidden) onSplashScreenHidden();
            co_return;
        }
    }
}

}  // namespace Vask
