#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine//device/DataPath.h"
#include "engine/app/GameWorld.h"
#include "engine/device/Files.h"
#include "engine/device/HeadlessDevice.h"
#include "engine/render/Renderer.h"
#include "src/app/FadeOutScreen.h"
#include "src/app/TestShare.h"
#include "src/app/VaskNativeShare.h"
#include "src/app/VaskScreenShotHelper.h"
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
    ASSERT_TRUE(engine::Files::WriteAllText(path, "an old capture").Ok());
    share->ShareScreenshotWithText("I won", "Vintrel", "https://example.test/app");
    EXPECT_FALSE(engine::Files::Exists(path)) << "the old capture is deleted first";
    world.Step(5);
    ASSERT_EQ(Shared().size(), 1u);
    const engine::ShareRequest& sent = Shared()[0];
    EXPECT_EQ(sent,
              (engine::ShareRequest{"I won", path, "https://example.test/app", "Vintrel", "image/png", "Select sharing app"}));
    const auto read = engine::Files::ReadAllBytes(path);
    ASSERT_TRUE(read.Ok()) << read.Error();
    const std::vector<std::uint8_t>& bytes = read.Value();
    ASSERT_GT(bytes.size(), 8u);
    EXPECT_EQ(std::string(bytes.begin() + 1, bytes.begin() + 4), "PNG");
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
    ASSERT_TRUE(engine::Files::WriteAllText(path, "picture").Ok());
    world.Step(5);
    ASSERT_EQ(Shared().size(), 1u);
    EXPECT_EQ(Shared()[0].filePath, path);
}

TEST_F(VaskNativeShareTest, ClearingRemovesEveryPngOfTheFolderAndNothingElse) {
    for (const char* name : {"screenshot.png", "01-01-2026_10:00:00_screenshot.png", "other.png", "prefs.db"})
        ASSERT_TRUE(engine::Files::WriteAllText(m_folder / name, "x").Ok());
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
    ASSERT_TRUE(engine::Files::WriteAllText(picture, "x").Ok());
    share->NativeShareImage((m_folder / "missing.png").string(), "t", "s", "");
    share->NativeShareImage(picture, "t", "s", "-rf /");
    share->NativeShareImage(picture, "t", "s", "file:///etc/passwd");
    EXPECT_TRUE(Shared().empty());
    EXPECT_TRUE(ShareEvents().empty());
}

// ---- region captures and the test copy --------------------------------------------------

namespace region_test {

/// A screen whose pixel (x, y) reads red = x, green = y, alpha 0, and that remembers the
/// last rectangle read.
class GradientRenderer : public engine::Renderer {
public:
    struct Read {
        int x, y, width, height;
        bool operator==(const Read&) const = default;
    };
    explicit GradientRenderer(std::vector<Read>& reads) : m_reads(reads) {}
    void DrawFrame(const engine::RenderFrame&) override {}
    void DrawScreenTexture(const engine::Texture&, const glm::vec4&) override {}
    void Present() override {}
    engine::Bitmap ReadPixels(int x, int y, int width, int height) override {
        m_reads.push_back({x, y, width, height});
        engine::Bitmap bitmap(width, height);
        for (int row = 0; row < height; ++row)
            for (int column = 0; column < width; ++column) {
                bitmap.Pixel(column, row)[0] = static_cast<std::uint8_t>(x + column);
                bitmap.Pixel(column, row)[1] = static_cast<std::uint8_t>(y + row);
            }
        return bitmap;
    }

private:
    std::vector<Read>& m_reads;
};

class RegionCaptureTest : public engine::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        engine::GameWorld::Settings settings;
        settings.renderer = std::make_unique<GradientRenderer>(reads);
        world = std::make_unique<engine::GameWorld>(std::move(settings));
        engine::DataPath::Set(*world, m_folder);
        helper = &world->CreateObject("Helper").AddComponent<VaskScreenShotHelper>();
        // Top-left (10.7, 90), top-right (60.2, 90), bottom-left (10.7, 20): 49 x 70 from (10, 20).
        helper->m_topLeft = Marker("TL", {10.7f, 90.0f});
        helper->m_topRight = Marker("TR", {60.2f, 90.0f});
        helper->m_bottomLeft = Marker("BL", {10.7f, 20.0f});
        helper->m_bottomRight = Marker("BR", {60.2f, 20.0f});
    }
    engine::RectTransform* Marker(const std::string& name, glm::vec2 position) {
        auto& rect = world->CreateObject(name).AddComponent<engine::RectTransform>();
        rect.SetPosition({position, 0.0f});
        return &rect;
    }
    const std::vector<engine::ShareRequest>& Shared() {
        return static_cast<engine::HeadlessDevice&>(engine::Device::Of(*world)).Shared();
    }

    std::vector<GradientRenderer::Read> reads;
    std::unique_ptr<engine::World> world;
    VaskScreenShotHelper* helper = nullptr;
};

TEST_F(RegionCaptureTest, TheRegionRunsFromTheTopLeftAcrossToTheTopRightAndDownToTheBottomLeft) {
    const std::string path = helper->TakeScreenshotAndSave();
    EXPECT_EQ(path, (m_folder / "screenshot.png").string());
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0], (GradientRenderer::Read{10, 20, 49, 70}));
    const auto png = helper->TakeScreenshot();
    ASSERT_GT(png.size(), 8u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    EXPECT_EQ(engine::Files::ReadAllBytes(path).ValueOr({}), png) << "the same region, opaque, both ways";
}

TEST_F(RegionCaptureTest, AMissingMarkerCapturesTheWholeScreenAndARegionOffTheScreenIsCutToIt) {
    const engine::Screen& screen = world->GetScreen();
    struct Case {
        bool drop_bottom_right;
        glm::vec2 top_left;
        GradientRenderer::Read read;
    };
    for (const Case c :
         {Case{true, {10.7f, 90.0f}, {0, 0, screen.Width(), screen.Height()}}, Case{false, {-20.0f, 90.0f}, {0, 20, 60, 70}}}) {
        reads.clear();
        helper->m_topLeft->SetPosition({c.top_left, 0.0f});
        const engine::RectTransform* bottom_right = c.drop_bottom_right ? nullptr : helper->m_bottomRight.Get();
        const std::string path = VaskScreenShotHelper::TakeScreenshotStatic(helper->m_topLeft.Get(), helper->m_topRight.Get(),
                                                                            helper->m_bottomLeft.Get(), bottom_right);
        ASSERT_EQ(reads.size(), 1u);
        EXPECT_EQ(reads[0], c.read);
        EXPECT_TRUE(engine::Files::Exists(path));
    }
}

TEST_F(RegionCaptureTest, TheDelayedCaptureReadsAfterTheFrameFlashesTheFaderAndKeepsItsPath) {
    helper->TakeScreenshot2();
    EXPECT_TRUE(helper->m_isProcessing);
    EXPECT_TRUE(reads.empty()) << "not before the end of the frame";
    world->Step();
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_FALSE(helper->m_isProcessing);
    EXPECT_EQ(helper->m_screenShotPath, (m_folder / "sceenshot.png").string());
    EXPECT_TRUE(engine::Files::Exists(helper->m_screenShotPath));
    const FadeOutScreen* fader = FadeOutScreen::Instance();
    ASSERT_NE(fader, nullptr);
    EXPECT_TRUE(fader->IsDir(-1));
    EXPECT_FLOAT_EQ(fader->m_fSpeedFactor, VaskScreenShotHelper::FLASH_SPEED);
    EXPECT_GT(fader->m_fAlpha, 0.9f);
}

TEST_F(RegionCaptureTest, SharingAMarkedRegionCapturesItAtOnceThenShares) {
    VaskNativeShare* share = VaskNativeShare::I();
    share->ShareScreenshotWithText("t", "s", "https://example.test/", helper->m_topLeft.Get(), helper->m_topRight.Get(),
                                   helper->m_bottomLeft.Get(), helper->m_bottomRight.Get());
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0], (GradientRenderer::Read{10, 20, 49, 70}));
    world->Step(2);
    ASSERT_EQ(Shared().size(), 1u);
    EXPECT_EQ(Shared()[0].filePath, (m_folder / "screenshot.png").string());
    EXPECT_EQ(Shared()[0].url, "https://example.test/");
}

TEST_F(RegionCaptureTest, TheTestCopySharesTheNamedFileOnceItExistsAndItsImagesWithTheTestTexts) {
    TestShare& test = world->CreateObject("TestShare").AddComponent<TestShare>();
    test.ShareScreenshotWithText("body", "subject", "https://example.test/");
    world->Step(10);
    EXPECT_TRUE(Shared().empty()) << "it captures nothing itself";
    ASSERT_TRUE(engine::Files::WriteAllText(m_folder / "screenshot.png", "picture").Ok());
    world->Step(5);
    ASSERT_EQ(Shared().size(), 1u);
    EXPECT_EQ(Shared()[0], (engine::ShareRequest{"body", (m_folder / "screenshot.png").string(), "https://example.test/",
                                                 "subject", "image/png", ""}));

    test.Save_Screenshot(engine::Bitmap(4, 4));
    world->Step(5);
    ASSERT_EQ(Shared().size(), 2u);
    EXPECT_EQ(Shared()[1].text, "Test text");
    EXPECT_EQ(Shared()[1].subject, "Test subject.");
    EXPECT_EQ(Shared()[1].chooserTitle, "Select sharing app");
    EXPECT_NE(Shared()[1].filePath.find("_screenshot.png"), std::string::npos);
    test.Clear_SavedScreenShots();
    EXPECT_TRUE(engine::Files::List(m_folder, "*.png").empty());
}

}  // namespace region_test

}  // namespace
