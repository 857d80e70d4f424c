#include <string>

#include <gtest/gtest.h>

#include "engine/render/Texture.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestWorld.h"

using engine::VideoDecoder;
using engine::VideoPlayer;
using vintrel::test::LoopbackHttpServer;

namespace {

const std::string CLIPS = VINTREL_TEST_CLIPS;
const std::string RED_CLIP = CLIPS + "/red_10.mp4";
constexpr int RED_FRAMES = 10;
/// Colour error allowed after the clip's lossy coding and colour conversion.
constexpr int TOLERANCE = 40;

void ExpectColour(const engine::Bitmap& image, int x, int y, int r, int g, int b) {
    const std::uint8_t* pixel = image.Pixel(x, y);
    EXPECT_NEAR(pixel[0], r, TOLERANCE) << "at " << x << "," << y;
    EXPECT_NEAR(pixel[1], g, TOLERANCE) << "at " << x << "," << y;
    EXPECT_NEAR(pixel[2], b, TOLERANCE) << "at " << x << "," << y;
    EXPECT_EQ(pixel[3], 255);
}

TEST(VideoDecoder, DecodesEveryPictureInOrderAndRewinds) {
    const auto opened = VideoDecoder::Open(RED_CLIP);
    ASSERT_TRUE(opened.Ok()) << opened.Error();
    const auto& decoder = opened.Value();
    EXPECT_EQ(decoder->GetWidth(), 32);
    EXPECT_EQ(decoder->GetHeight(), 16);
    int count = 0;
    double last = -1;
    while (const auto frame = decoder->Next()) {
        EXPECT_GT(frame->time, last);
        last = frame->time;
        ExpectColour(frame->image, 16, 8, 255, 0, 0);
        ++count;
    }
    EXPECT_EQ(count, RED_FRAMES);
    ASSERT_TRUE(decoder->Rewind());
    const auto first = decoder->Next();
    ASSERT_TRUE(first);
    EXPECT_DOUBLE_EQ(first->time, 0);
}

TEST(VideoDecoder, RowsLandBottomUp) {
    const auto opened = VideoDecoder::Open(CLIPS + "/green_over_blue.mp4");
    ASSERT_TRUE(opened.Ok()) << opened.Error();
    const auto& decoder = opened.Value();
    const auto frame = decoder->Next();
    ASSERT_TRUE(frame);
    ExpectColour(frame->image, 8, 13, 0, 255, 0);
    ExpectColour(frame->image, 8, 2, 0, 0, 255);
}

TEST(VideoDecoder, AFileThatIsNotAVideoIsRefusedByName) {
    for (const std::string& file : {CLIPS + "/not_a_video.mp4", CLIPS + "/missing.mp4"}) {
        const auto opened = VideoDecoder::Open(file);
        ASSERT_FALSE(opened.Ok());
        EXPECT_NE(opened.Error().find(file), std::string::npos) << opened.Error();
    }
}

// Without its decoding module a clip fails to open, and the error says which module and why.
TEST(VideoDecoder, AModuleThatCannotBeLoadedIsNamed) {
    const std::string missing = CLIPS + "/no_such_module.so";
    const std::string not_a_module = CLIPS + "/not_a_video.mp4";
    for (const std::string& module : {missing, not_a_module}) {
        const auto opened = VideoDecoder::Open(RED_CLIP, module);
        ASSERT_FALSE(opened.Ok()) << module;
        EXPECT_NE(opened.Error().find(RED_CLIP), std::string::npos) << opened.Error();
        EXPECT_NE(opened.Error().find("cannot load module " + module + ": "), std::string::npos) << opened.Error();
    }
    EXPECT_TRUE(VideoDecoder::Open(RED_CLIP, VideoDecoder::DefaultModule()).Ok());
}

class VideoPlayerTest : public ::testing::Test {
protected:
    vintrel::test::TestWorld world;
    VideoPlayer& player = world->CreateObject("Video").AddComponent<VideoPlayer>();
    int loopPoints = 0;
    int errors = 0;

    void SetUp() override {
        player.m_loopPointReached = [this](VideoPlayer&) { ++loopPoints; };
        player.m_errorReceived = [this](VideoPlayer&) { ++errors; };
    }
    bool StepUntil(const std::function<bool()>& done) {
        return LoopbackHttpServer::Await(done, [&] { world.Step(); });
    }
};

TEST_F(VideoPlayerTest, PlaysTheClipIntoTheTextureAndReportsItsEnd) {
    player.SetUrl(RED_CLIP);
    player.Play();
    ASSERT_TRUE(StepUntil([&] { return !player.IsPlaying(); }));
    EXPECT_EQ(loopPoints, 1);
    EXPECT_EQ(errors, 0);
    ASSERT_TRUE(player.GetTexture());
    EXPECT_EQ(player.GetTexture()->GetWidth(), 32);
    // Frames of 1/60 s against pictures of 1/10 s: every picture gets a frame of
    // its own.
    EXPECT_EQ(player.GetFramesShown(), RED_FRAMES);
    ExpectColour(*player.GetTexture()->GetPixels(), 1, 1, 255, 0, 0);
}

TEST_F(VideoPlayerTest, LoopingStartsAgainAndPausingHoldsThePicture) {
    player.SetUrl(RED_CLIP);
    player.SetLooping(true);
    player.Play();
    ASSERT_TRUE(StepUntil([&] { return loopPoints >= 2; }));
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_GE(player.GetFramesShown(), 2 * RED_FRAMES);
    player.Pause();
    const int shown = player.GetFramesShown();
    world.Step(60);
    EXPECT_EQ(player.GetFramesShown(), shown);
    player.Play();
    ASSERT_TRUE(StepUntil([&] { return player.GetFramesShown() > shown; }));
}

TEST_F(VideoPlayerTest, AClipThatCannotBeOpenedReportsOnceAndShowsNothing) {
    player.SetUrl(CLIPS + "/not_a_video.mp4");
    player.Play();
    ASSERT_TRUE(StepUntil([&] { return errors > 0; }));
    world.Step(10);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_FALSE(player.GetTexture());
    EXPECT_NE(player.GetError().find("not_a_video.mp4"), std::string::npos);
    EXPECT_EQ(loopPoints, 0);
}

TEST_F(VideoPlayerTest, PicturesFollowTheUnscaledClock) {
    world->GetTime().SetTimeScale(0);
    player.SetUrl(RED_CLIP);
    player.Play();
    ASSERT_TRUE(StepUntil([&] { return player.GetFramesShown() >= 3; }));
}

}  // namespace
