#include "src/app/VaskScreenShotHelper.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/device/DataPath.h"
#include "engine/device/Files.h"
#include "engine/render/Camera.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "src/app/FadeOutScreen.h"

VINTREL_COMPONENT(VaskScreenShotHelper)

namespace {

constexpr std::string_view LOG_PREFIX = "[ScreenShot] ";
constexpr std::uint8_t OPAQUE = 255;

// Screen pixels of a UI element's position: overlays are laid out in pixels already.
glm::vec2 ScreenPoint(const engine::RectTransform& marker) {
    const glm::vec3 world = marker.GetPosition();
    const engine::Canvas* canvas = marker.GetObject().GetComponentInParent<engine::Canvas>();
    if (const engine::Camera* camera = canvas ? canvas->GetEventCamera() : nullptr)
        return glm::vec2(camera->WorldToScreenPoint(world));
    return glm::vec2(world);
}

}  // namespace

std::string VaskScreenShotHelper::GetScreenShotPath() {
    engine::World* world = engine::World::Current();
    const std::optional<std::filesystem::path> folder = world ? engine::DataPath::Of(*world) : std::nullopt;
    return folder ? (*folder / SCREENSHOT_NAME).string() : std::string();
}

engine::Bitmap VaskScreenShotHelper::Capture(engine::World& world, const engine::RectTransform* topLeft,
                                             const engine::RectTransform* topRight, const engine::RectTransform* bottomLeft) {
    const engine::Screen& screen = world.GetScreen();
    int x = 0;
    int y = 0;
    int width = screen.Width();
    int height = screen.Height();
    if (topLeft && topRight && bottomLeft) {
        const glm::vec2 tl = ScreenPoint(*topLeft);
        const glm::vec2 tr = ScreenPoint(*topRight);
        const glm::vec2 bl = ScreenPoint(*bottomLeft);
        x = static_cast<int>(std::floor(tl.x));
        y = static_cast<int>(std::floor(bl.y));
        width = static_cast<int>(std::floor(std::abs(tl.x - tr.x)));
        height = static_cast<int>(std::floor(std::abs(tl.y - bl.y)));
    }
    // Pixels off the screen do not exist to be read.
    const int left = std::clamp(x, 0, screen.Width());
    const int bottom = std::clamp(y, 0, screen.Height());
    const int right = std::clamp(x + width, 0, screen.Width());
    const int top = std::clamp(y + height, 0, screen.Height());
    if (right <= left || top <= bottom) return {};
    engine::Bitmap image = engine::Renderer::Of(world).ReadPixels(left, bottom, right - left, top - bottom);
    // An RGB picture: no see-through pixels.
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = OPAQUE;
    return image;
}

bool VaskScreenShotHelper::Write(engine::World& world, const engine::Bitmap& image, const std::filesystem::path& path) {
    if (image.Empty()) {
        world.GetLog().Warning(std::string(LOG_PREFIX) + "the marked region holds no pixel of the screen: nothing written");
        return false;
    }
    const engine::Result<void> written = engine::PngEncoder::WriteFile(image, path);
    if (written.Ok()) return true;
    world.GetLog().Warning(std::string(LOG_PREFIX) + written.Error());
    return false;
}

std::string VaskScreenShotHelper::TakeScreenshotStatic(const engine::RectTransform* topLeft,
                                                       const engine::RectTransform* topRight,
                                                       const engine::RectTransform* bottomLeft,
                                                       const engine::RectTransform* bottomRight) {
    engine::World* world = engine::World::Current();
    const std::string path = GetScreenShotPath();
    if (!world || path.empty()) {
        if (world) world->GetLog().Warning(std::string(LOG_PREFIX) + "no data folder: nothing captured");
        return path;
    }
    engine::Files::Delete(path);
    // The bottom-right corner follows from the other three.
    const bool all_markers = topLeft && topRight && bottomLeft && bottomRight;
    Write(*world, all_markers ? Capture(*world, topLeft, topRight, bottomLeft) : Capture(*world, nullptr, nullptr, nullptr),
          path);
    return path;
}

std::vector<std::uint8_t> VaskScreenShotHelper::TakeScreenshot() {
    m_isProcessing = true;
    const engine::Bitmap image = Capture(GetWorld(), m_topLeft.Get(), m_topRight.Get(), m_bottomLeft.Get());
    if (image.Empty()) return {};
    return engine::PngEncoder::Encode(image);
}

std::string VaskScreenShotHelper::TakeScreenshotAndSave() {
    const std::string path = GetScreenShotPath();
    if (path.empty()) {
        GetWorld().GetLog().Warning(std::string(LOG_PREFIX) + "no data folder: nothing captured");
        return path;
    }
    Write(GetWorld(), Capture(GetWorld(), m_topLeft.Get(), m_topRight.Get(), m_bottomLeft.Get()), path);
    return path;
}

void VaskScreenShotHelper::TakeScreenshot2() { StartRoutine(DelayedCapture()); }

engine::Routine VaskScreenShotHelper::DelayedCapture() {
    m_isProcessing = true;
    co_await engine::EndOfFrame{};
    engine::World& world = GetWorld();
    const engine::Bitmap image = Capture(world, m_topLeft.Get(), m_topRight.Get(), m_bottomLeft.Get());
    if (FadeOutScreen* fader = FadeOutScreen::Instance()) {
        fader->Reset(1.0f);
        fader->BeginFade(-1, FLASH_SPEED);
    }
    const std::optional<std::filesystem::path> folder = engine::DataPath::Of(world);
    if (!folder) {
        world.GetLog().Warning(std::string(LOG_PREFIX) + "no data folder: nothing captured");
        m_isProcessing = false;
        co_return;
    }
    const std::filesystem::path path = *folder / DELAYED_SCREENSHOT_NAME;
    m_screenShotPath = path.string();
    Write(world, image, path);
    world.GetLog().Info(m_screenShotPath);
    m_isProcessing = false;
}
