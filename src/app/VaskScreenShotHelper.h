#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/Bitmap.h"
#include "engine/ui/RectTransform.h"

/// Captures the screen rectangle marked by four UI corner markers as a PNG.
///
/// - The region: x of the top-left marker, y of the bottom-left one, width |TL.x - TR.x| and
///   height |TL.y - BL.y|, in screen pixels, floored; the bottom-right marker is not used.
///   A region reaching off the screen is cut to it.
/// - The immediate captures read the screen as it is at the call; TakeScreenshot2 waits for
///   the end of the frame, so it reads the drawn frame, and flashes the fader.
/// - Without a data folder nothing is written (one log line) and the paths are empty.
class VaskScreenShotHelper : public engine::Component {
public:
    static constexpr const char* SCREENSHOT_NAME = "screenshot.png";
    /// The delayed capture's file name, as it has always been spelt.
    static constexpr const char* DELAYED_SCREENSHOT_NAME = "sceenshot.png";
    /// Speed factor of the flash that fades out after a delayed capture.
    static constexpr float FLASH_SPEED = 0.15f;

    engine::Ref<engine::RectTransform> m_topLeft;
    engine::Ref<engine::RectTransform> m_topRight;
    engine::Ref<engine::RectTransform> m_bottomRight;
    engine::Ref<engine::RectTransform> m_bottomLeft;
    /// Set while a capture runs; nothing reads it.
    bool m_isProcessing = true;
    /// The file of the last delayed capture.
    std::string m_screenShotPath;
    VINTREL_FIELDS(VaskScreenShotHelper, m_topLeft, m_topRight, m_bottomRight, m_bottomLeft)

    /// The data folder + "/screenshot.png"; empty without a data folder.
    static std::string GetScreenShotPath();
    /// Deletes the old file, captures the region now (the whole screen when a marker is
    /// missing) and writes it to the screenshot path, which it returns.
    static std::string TakeScreenshotStatic(const engine::RectTransform* topLeft, const engine::RectTransform* topRight,
                                            const engine::RectTransform* bottomLeft, const engine::RectTransform* bottomRight);
    /// The marked region, now, as PNG bytes (no file).
    std::vector<std::uint8_t> TakeScreenshot();
    /// The marked region, now, written over the screenshot path; the path.
    std::string TakeScreenshotAndSave();
    /// Starts the delayed capture into the data folder's "sceenshot.png".
    void TakeScreenshot2();

private:
    static engine::Bitmap Capture(engine::World& world, const engine::RectTransform* topLeft,
                                  const engine::RectTransform* topRight, const engine::RectTransform* bottomLeft);
    static bool Write(engine::World& world, const engine::Bitmap& image, const std::filesystem::path& path);
    engine::Routine DelayedCapture();
};
