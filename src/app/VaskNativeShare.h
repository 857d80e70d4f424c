#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/RectTransform.h"

/// Takes screenshots into the data folder and hands them to the device's share sheet.
///
/// - One instance, made by Initialize on an object kept across scene loads (per world).
/// - Captures read the drawn frame at the end of the frame; sharing waits, polling every
///   0.05 s, until the file exists, so a capture that never writes it never shares.
/// - Without a data folder nothing is captured (one log line).
class VaskNativeShare : public engine::Component {
public:
    static constexpr std::string_view ScreenshotName = "screenshot.png";
    static constexpr std::string_view MIME_TYPE = "image/png";
    static constexpr std::string_view CHOOSER_TITLE = "Select sharing app";
    /// Seconds between two looks for the file to share.
    static constexpr float POLL_SECONDS = 0.05f;

    /// The instance, or nullptr without a current world.
    static VaskNativeShare* I();
    static void Initialize() { (void)I(); }

    /// The data folder + "/screenshot.png", or nothing without a data folder.
    static std::optional<std::filesystem::path> GetScreenShotPath(engine::World& world);

    /// Captures the whole screen into screenshot.png (the old one deleted first), then shares it.
    void ShareScreenshotWithText(const std::string& text, const std::string& subject, const std::string& url);
    /// Captures the region marked by four UI corners at once (the whole screen when one is
    /// missing) into screenshot.png, then shares it.
    void ShareScreenshotWithText(const std::string& text, const std::string& subject, const std::string& url,
                                 const engine::RectTransform* TL, const engine::RectTransform* TR,
                                 const engine::RectTransform* BL, const engine::RectTransform* BR);
    /// Shares an existing (or coming) file.
    void ShareScreenshotWithText(const std::string& screenShotPath, const std::string& text, const std::string& subject,
                                 const std::string& url);
    float width() const;
    float height() const;
    /// A date-named capture of the whole screen, shared without text.
    void Screenshot();
    void SaveScreenshot(const engine::Bitmap& image);
    /// Deletes every PNG file directly in the data folder.
    void ClearSavedScreenShots();
    void NativeShareImage(const std::string& screenShotPath, const std::string& text, const std::string& subject,
                          const std::string& url);

protected:
    void OnDestroy() override;

private:
    engine::Routine CaptureToFile(std::filesystem::path path);
    engine::Routine ScreenshotRoutine();
    engine::Routine WaitAndShare(std::string path, std::string text, std::string subject, std::string url);
    engine::Bitmap ReadScreen() const;
};
