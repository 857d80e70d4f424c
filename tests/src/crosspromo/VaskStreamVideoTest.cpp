#include <string>

#include <gtest/gtest.h>

#include "engine/ui/RawImage.h"
#include "engine/video/VideoPlayer.h"
#include "src/crosspromo/VaskStreamVideo.h"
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

}  // namespace
