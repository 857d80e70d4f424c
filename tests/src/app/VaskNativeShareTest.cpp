#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/DataPath.h"
#include "engine/device/Files.h"
#include "engine/device/HeadlessDevice.h"
#include "src/app/VaskNativeShare.h"
#include "tests/engine/device/TempFolderTest.h"
#include "tests/support/TestWorld.h"

namespace {

class VaskNativeShareTest : public engine::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        engine::DataPath::Set(*world, m_folder);
        share = VaskNativeShare::I();
    }
    const std::vector<engine::ShareRequest>& Shared() {
        return static_cast<engine::HeadlessDevice&>(engine::Device::Of(*world)).Shared();
    }
    std::vector<nlohmann::json> ShareEvents() {
        std::vector<nlohmann::json> events;
        for (const auto& line : world->GetTrace().Lines())
            if (line["event"] == "share") events.push_back(line);
        return events;
    }

    vintrel::test::TestWorld world;
    VaskNativeShare* share = nullptr;
};

TEST_F(VaskNativeShareTest, CapturesTheScreenAsAPngThenSharesItWithTheTexts) {
    const std::string path = (m_folder / "screenshot.png").string();
    ASSERT_TRUE(engine::Files::WriteAllText(path, "an old capture"));
    share->ShareScreenshotWithText("I won", "Vintrel", "https://example.test/app");
    EXPECT_FALSE(engine::Files::Exists(path)) << "the old capture is deleted first";
    world.Step(5);
    ASSERT_EQ(Shared().size(), 1u);
    const engine::ShareRequest& sent = Shared()[0];
    EXPECT_EQ(sent, (engine::ShareRequest{"I won", path, "https://example.test/app", "Vintrel", "image/png",
                                          "Select sharing app"}));
    const auto bytes = engine::Files::ReadAllBytes(path);
    ASSERT_TRUE(bytes && bytes->size() > 8);
    EXPECT_EQ(std::string(bytes->begin() + 1, bytes->begin() + 4), "PNG");
    const auto events = ShareEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["path"], path);
    EXPECT_EQ(events[0]["text"], "I won");
    EXPECT_EQ(events[0]["url"], "https://example.test/app");
}

TEST_F(VaskNativeShareTest, SharingWaitsAsLongAsTheFileDoesNotExist) {
    const std::string path = (m_folder / "later.png").string();
    share->ShareScreenshotWithText(path, "t", "s", "");
    world.Step(30);
    EXPECT_TRUE(Shared().empty());
    ASSERT_TRUE(engine::Files::WriteAllText(path, "picture"));
    world.Step(5);
    ASSERT_EQ(Shared().size(), 1u);
    EXPECT_EQ(Shared()[0].filePath, path);
}

TEST_F(VaskNativeShareTest, ClearingRemovesEveryPngOfTheFolderAndNothingElse) {
    for (const char* name : {"screenshot.png", "01-01-2026_10:00:00_screenshot.png", "other.png", "prefs.db"})
        ASSERT_TRUE(engine::Files::WriteAllText(m_folder / name, "x"));
    share->ClearSavedScreenShots();
    EXPECT_EQ(engine::Files::List(m_folder, "*"), std::vector<std::filesystem::path>{m_folder / "prefs.db"});
}

TEST_F(VaskNativeShareTest, ADateNamedCaptureIsSharedWithoutText) {
    share->Screenshot();
    world.Step(5);
    ASSERT_EQ(Shared().size(), 1u);
    EXPECT_TRUE(Shared()[0].text.empty());
    EXPECT_NE(Shared()[0].filePath.find("_screenshot.png"), std::string::npos);
}

TEST_F(VaskNativeShareTest, TheDeviceRefusesAMissingFileOrAnUnsafeUrl) {
    const std::string picture = (m_folder / "p.png").string();
    ASSERT_TRUE(engine::Files::WriteAllText(picture, "x"));
    share->NativeShareImage((m_folder / "missing.png").string(), "t", "s", "");
    share->NativeShareImage(picture, "t", "s", "-rf /");
    share->NativeShareImage(picture, "t", "s", "file:///etc/passwd");
    EXPECT_TRUE(Shared().empty());
    EXPECT_TRUE(ShareEvents().empty());
}

}  // namespace
