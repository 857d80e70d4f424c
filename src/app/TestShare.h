#pragma once

#include <string>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Bitmap.h"

/// A test copy of the share component with fixed texts, for trying the share sheet from a
/// button: not a single instance, and it captures nothing itself.
///
/// - Sharing waits, polling every 0.05 s, until the file exists in the data folder.
/// - Without a data folder nothing is shared (one log line).
class TestShare : public engine::Component {
public:
    static constexpr const char* TEST_TEXT = "Test text";
    static constexpr const char* TEST_SUBJECT = "Test subject.";
    static constexpr const char* MIME_TYPE = "image/png";
    static constexpr const char* CHOOSER_TITLE = "Select sharing app";
    static constexpr float POLL_SECONDS = 0.05f;

    std::string ScreenshotName = "screenshot.png";
    VINTREL_FIELDS(TestShare, ScreenshotName)

    /// Shares the data folder's ScreenshotName once it exists, with an untitled chooser.
    void ShareScreenshotWithText(const std::string& text, const std::string& subject, const std::string& url);
    /// Writes `image` as "<date>_<ScreenshotName>" in the data folder and shares it with the
    /// test texts.
    void Save_Screenshot(const engine::Bitmap& image);
    /// Deletes every PNG file directly in the data folder.
    void Clear_SavedScreenShots();
    /// Shares the file with the test texts once it exists.
    void DelayedShare_Image(const std::string& path);
    void NativeShare_Image(const std::string& path);

private:
    engine::Routine WaitAndShare(std::string path, std::string text, std::string subject, std::string url);
    engine::Routine DelayedShare(std::string path);
};
