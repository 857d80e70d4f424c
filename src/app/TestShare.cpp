#include "src/app/TestShare.h"

#include <ctime>
#include <filesystem>
#include <optional>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/device/DataPath.h"
#include "engine/device/Device.h"
#include "engine/device/Files.h"
#include "engine/render/PngEncoder.h"

VINTREL_COMPONENT(TestShare)

namespace {

constexpr std::string_view LOG_PREFIX = "[TestShare] ";
constexpr const char* DATE_FORMAT = "%d-%m-%Y_%H:%M:%S";
constexpr std::size_t DATE_CAPACITY = 32;

}  // namespace

void TestShare::ShareScreenshotWithText(const std::string& text, const std::string& subject, const std::string& url) {
    const std::optional<std::filesystem::path> folder = engine::DataPath::Of(GetWorld());
    if (!folder) {
        GetWorld().GetLog().Warning(std::string(LOG_PREFIX) + "no data folder: nothing shared");
        return;
    }
    StartRoutine(WaitAndShare((*folder / ScreenshotName).string(), text, subject, url));
}

void TestShare::Save_Screenshot(const engine::Bitmap& image) {
    const std::optional<std::filesystem::path> folder = engine::DataPath::Of(GetWorld());
    if (!folder) {
        GetWorld().GetLog().Warning(std::string(LOG_PREFIX) + "no data folder: nothing saved");
        return;
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char date[DATE_CAPACITY] = {};
    std::strftime(date, sizeof date, DATE_FORMAT, &local);
    const std::filesystem::path path = *folder / (std::string(date) + "_" + ScreenshotName);
    if (const engine::Result<void> written = engine::PngEncoder::WriteFile(image, path); !written.Ok())
        GetWorld().GetLog().Warning(std::string(LOG_PREFIX) + written.Error());
    DelayedShare_Image(path.string());
}

void TestShare::Clear_SavedScreenShots() {
    const std::optional<std::filesystem::path> folder = engine::DataPath::Of(GetWorld());
    if (!folder) return;
    for (const std::filesystem::path& file : engine::Files::List(*folder, "*.png")) engine::Files::Delete(file);
}

void TestShare::DelayedShare_Image(const std::string& path) { StartRoutine(DelayedShare(path)); }

void TestShare::NativeShare_Image(const std::string& path) {
    engine::Device::Of(GetWorld())
        .Share({.text = TEST_TEXT,
                .filePath = path,
                .url = "",
                .subject = TEST_SUBJECT,
                .mimeType = MIME_TYPE,
                .chooserTitle = CHOOSER_TITLE});
}

engine::Routine TestShare::WaitAndShare(std::string path, std::string text, std::string subject, std::string url) {
    while (!engine::Files::Exists(path)) co_await engine::Seconds{POLL_SECONDS};
    engine::Device::Of(GetWorld())
        .Share({.text = std::move(text),
                .filePath = path,
                .url = std::move(url),
                .subject = std::move(subject),
                .mimeType = MIME_TYPE,
                .chooserTitle = ""});
}

engine::Routine TestShare::DelayedShare(std::string path) {
    while (!engine::Files::Exists(path)) co_await engine::Seconds{POLL_SECONDS};
    NativeShare_Image(path);
}
