#include "src/app/VaskNativeShare.h"

#include <ctime>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/device/DataPath.h"
#include "engine/device/Device.h"
#include "engine/device/Files.h"
#include "engine/render/PngEncoder.h"
#include "engine/render/Renderer.h"
#include "src/app/VaskScreenShotHelper.h"

namespace {

constexpr std::string_view LOG_PREFIX = "[NativeShare] ";
constexpr const char* DATE_FORMAT = "%d-%m-%Y_%H:%M:%S";
constexpr std::size_t DATE_CAPACITY = 32;

struct VaskNativeShareState {
    engine::Ref<VaskNativeShare> instance;
};

}  // namespace

VaskNativeShare* VaskNativeShare::I() {
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    engine::Ref<VaskNativeShare>& instance = world->GetState<VaskNativeShareState>().instance;
    if (VaskNativeShare* alive = instance.Get()) return alive;
    engine::SceneObject& object = world->CreateObject("VaskNativeShare");
    world->KeepAcrossSceneLoads(object);
    instance = &object.AddComponent<VaskNativeShare>();
    return instance.Get();
}

void VaskNativeShare::OnDestroy() {
    engine::Ref<VaskNativeShare>& instance = GetWorld().GetState<VaskNativeShareState>().instance;
    if (instance == this) instance.Reset();
}

std::optional<std::filesystem::path> VaskNativeShare::GetScreenShotPath(engine::World& world) {
    const std::optional<std::filesystem::path> folder = engine::DataPath::Of(world);
    if (!folder) return std::nullopt;
    return *folder / std::string(ScreenshotName);
}

float VaskNativeShare::width() const { return static_cast<float>(GetWorld().GetScreen().Width()); }
float VaskNativeShare::height() const { return static_cast<float>(GetWorld().GetScreen().Height()); }

engine::Bitmap VaskNativeShare::ReadScreen() const {
    const engine::Screen& screen = GetWorld().GetScreen();
    return engine::Renderer::Of(GetWorld()).ReadPixels(0, 0, screen.Width(), screen.Height());
}

void VaskNativeShare::ShareScreenshotWithText(const std::string& text, const std::string& subject, const std::string& url) {
    const std::optional<std::filesystem::path> path = GetScreenShotPath(GetWorld());
    if (!path) {
        GetWorld().GetLog().Warning(std::string(LOG_PREFIX) + "no data folder: nothing captured or shared");
        return;
    }
    engine::Files::Delete(*path);
    StartRoutine(CaptureToFile(*path));
    StartRoutine(WaitAndShare(path->string(), text, subject, url));
}

void VaskNativeShare::ShareScreenshotWithText(const std::string& text, const std::string& subject, const std::string& url,
                                              const engine::RectTransform* TL, const engine::RectTransform* TR,
                                              const engine::RectTransform* BL, const engine::RectTransform* BR) {
    const std::string path = VaskScreenShotHelper::TakeScreenshotStatic(TL, TR, BL, BR);
    if (path.empty()) return;
    StartRoutine(WaitAndShare(path, text, subject, url));
}

void VaskNativeShare::ShareScreenshotWithText(const std::string& screenShotPath, const std::string& text,
                                              const std::string& subject, const std::string& url) {
    StartRoutine(WaitAndShare(screenShotPath, text, subject, url));
}

void VaskNativeShare::Screenshot() { StartRoutine(ScreenshotRoutine()); }

void VaskNativeShare::SaveScreenshot(const engine::Bitmap& image) {
    const std::optional<std::filesystem::path> folder = engine::DataPath::Of(GetWorld());
    if (!folder) return;
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[DATE_CAPACITY] = {};
    std::strftime(date, sizeof date, DATE_FORMAT, &local);
    const std::filesystem::path path = *folder / (std::string(date) + "_" + std::string(ScreenshotName));
    if (const engine::Result<void> written = engine::PngEncoder::WriteFile(image, path); !written.Ok())
        GetWorld().GetLog().Warning(std::string(LOG_PREFIX) + written.Error());
    StartRoutine(WaitAndShare(path.string(), "", "", ""));
}

void VaskNativeShare::ClearSavedScreenShots() {
    const std::optional<std::filesystem::path> folder = engine::DataPath::Of(GetWorld());
    if (!folder) return;
    for (const std::filesystem::path& file : engine::Files::List(*folder, "*.png")) engine::Files::Delete(file);
}

void VaskNativeShare::NativeShareImage(const std::string& screenShotPath, const std::string& text, const std::string& subject,
                                       const std::string& url) {
    engine::Device::Of(GetWorld())
        .Share({.text = text,
                .filePath = screenShotPath,
                .url = url,
                .subject = subject,
                .mimeType = std::string(MIME_TYPE),
                .chooserTitle = std::string(CHOOSER_TITLE)});
}

engine::Routine VaskNativeShare::CaptureToFile(std::filesystem::path path) {
    co_await engine::EndOfFrame{};
    if (const engine::Result<void> written = engine::PngEncoder::WriteFile(ReadScreen(), path); !written.Ok())
        GetWorld().GetLog().Warning(std::string(LOG_PREFIX) + written.Error());
}

engine::Routine VaskNativeShare::ScreenshotRoutine() {
    co_await engine::EndOfFrame{};
    SaveScreenshot(ReadScreen());
}

engine::Routine VaskNativeShare::WaitAndShare(std::string path, std::string text, std::string subject, std::string url) {
    while (!engine::Files::Exists(path)) co_await engine::Seconds{POLL_SECONDS};
    NativeShareImage(path, text, subject, url);
}

VINTREL_COMPONENT(VaskNativeShare)
