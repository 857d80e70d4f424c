#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/assets/PrefabLoader.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "src/crosspromo/VaskStreamVideo.h"
#include "tests/engine/device/TempFolderTest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestWorld.h"

using vintrel::test::LoopbackHttpServer;

namespace {

const std::string RED_CLIP = std::string(VINTREL_TEST_CLIPS) + "/red_10.mp4";

class VaskStreamVideoTest : public ::testing::Test {
protected:
    vintrel::test::TestWorld world;
    engine::SceneObject& object = world->CreateObject("Video");
    engine::RawImage& image = object.AddComponent<engine::RawImage>();
    Vask::VaskStreamVideo& video = object.AddComponent<Vask::VaskStreamVideo>();

    void SetUp() override { video.m_frameImage = &image; }
    bool StepUntil(const std::function<bool()>& done) {
        return LoopbackHttpServer::Await(done, [&] { world.Step(); });
    }
    int Shown() const { return video.m_videoPlayer ? video.m_videoPlayer->GetFramesShown() : 0; }
};

TEST_F(VaskStreamVideoTest, PlaysTheFileLoopingIntoTheImageThroughOnePlayer) {
    video.PlayVideo(RED_CLIP, false);
    ASSERT_TRUE(StepUntil([&] { return Shown() > 12; })) << "the clip has 10 pictures: it must have looped";
    EXPECT_EQ(image.GetTexture(), video.m_videoPlayer->GetTexture());
    EXPECT_TRUE(video.m_videoPlayer->IsPlaying());
    video.PlayVideo(RED_CLIP, true);
    EXPECT_EQ(object.GetComponents<engine::VideoPlayer>().size(), 1u);
}

TEST_F(VaskStreamVideoTest, PlayPauseStartsOnFirstUseThenToggles) {
    video.m_videoToPlayPath = RED_CLIP;
    video.PlayPause();
    EXPECT_FALSE(video.m_firstRun);
    ASSERT_TRUE(StepUntil([&] { return Shown() > 0; }));
    video.PlayPause();
    EXPECT_TRUE(video.m_isPaused);
    const int shown = Shown();
    world.Step(30);
    EXPECT_EQ(Shown(), shown);
    video.Toggle();
    EXPECT_FALSE(video.m_isPaused);
    ASSERT_TRUE(StepUntil([&] { return Shown() > shown; }));
}

TEST_F(VaskStreamVideoTest, AFileThatCannotBePreparedLeavesTheImageWithoutAPicture) {
    video.PlayVideo(std::string(VINTREL_TEST_CLIPS) + "/not_a_video.mp4", true);
    ASSERT_TRUE(StepUntil([&] { return !video.m_videoPlayer->GetError().empty(); }));
    world.Step(5);
    EXPECT_FALSE(image.GetTexture());
}

// ---- clips of the assets ------------------------------------------------------------------

/// An assets folder holding Videos/red.mp4 (the red test clip).
class VideoClipAssetTest : public engine::test::TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        std::filesystem::create_directories(m_folder / "Videos");
        std::filesystem::copy_file(RED_CLIP, m_folder / "Videos" / "red.mp4");
        world = std::make_unique<vintrel::test::TestWorld>(m_folder.string());
    }
    int Reports(const std::string& text) const {
        int n = 0;
        for (const std::string& line : world->LogLines()) n += line.find(text) != std::string::npos;
        return n;
    }

    std::unique_ptr<vintrel::test::TestWorld> world;
};

TEST_F(VideoClipAssetTest, AClipFieldNamesAVideoOfTheAssetsAndTheStreamPlaysItInPlaceOfThePath) {
    const auto doc = nlohmann::json::parse(R"({"name": "Video", "components": [
        {"type": "RawImage"},
        {"type": "Vask::VaskStreamVideo", "m_frameImage": "@", "m_videoToPlay": "Videos/red",
         "m_videoToPlayPath": "/nowhere/else.mp4"}]})");
    engine::PrefabLoader loader(**world);
    const auto prefab = loader.BuildPrefab(doc, "test video");
    engine::SceneObject& object = (*world)->Instantiate(*prefab);
    auto* video = object.GetComponent<Vask::VaskStreamVideo>();
    ASSERT_NE(video, nullptr);
    ASSERT_NE(video->m_videoToPlay, nullptr);
    EXPECT_EQ(video->m_videoToPlay->GetFile(), m_folder / "Videos" / "red.mp4");

    video->PlayPause();
    ASSERT_TRUE(LoopbackHttpServer::Await([&] { return video->m_videoPlayer && video->m_videoPlayer->GetFramesShown() > 0; },
                                          [&] { world->Step(); }))
        << "the clip plays, not the path";
    EXPECT_TRUE(video->m_videoPlayer->GetError().empty());

    video->PlayVideo(RED_CLIP, true);
    EXPECT_EQ(video->m_videoToPlay, nullptr) << "a path forgets the clip";
    EXPECT_EQ(video->m_videoPlayer->GetClip(), nullptr);
    video->PlayVideo(engine::VideoClip::Load(**world, "Videos/red").Value(), false);
    EXPECT_TRUE(video->m_videoToPlayPath.empty()) << "a clip forgets the path";
    EXPECT_EQ(object.GetComponents<engine::VideoPlayer>().size(), 1u);
}

TEST_F(VideoClipAssetTest, AMissingClipIsReportedOnceAndLeavesTheFieldEmpty) {
    EXPECT_FALSE(engine::VideoClip::Load(**world, "Videos/gone").Ok());
    const auto again = engine::VideoClip::Load(**world, "Videos/gone");
    ASSERT_FALSE(again.Ok());
    EXPECT_NE(again.Error().find("Videos/gone"), std::string::npos);
    EXPECT_EQ(Reports("video \"Videos/gone\" is missing"), 1);
    EXPECT_FALSE(engine::VideoClip::Load(**world, "../outside").Ok());
    const auto bad = nlohmann::json::parse(R"({"name": "V", "components": [{"type": "VideoPlayer", "m_clip": 3}]})");
    engine::PrefabLoader loader(**world);
    EXPECT_THROW(loader.BuildPrefab(bad, "bad video"), std::exception);
}

}  // namespace
