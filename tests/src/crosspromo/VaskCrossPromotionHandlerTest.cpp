#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/DataPath.h"
#include "engine/device/Files.h"
#include "engine/device/HeadlessDevice.h"
#include "engine/net/Web.h"
#include "engine/net/curl/CurlWeb.h"
#include "src/crosspromo/CrossPromoSettings.h"
#include "src/crosspromo/VaskCrossPromotionHandler.h"
#include "tests/engine/device/TempFolderTest.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/TestWorld.h"

using Vask::AppURLInfo;
using Vask::VaskCrossPromotionHandler;
using vintrel::test::HttpFixture;
using vintrel::test::LoopbackHttpServer;
using vintrel::test::TestWorld;

namespace {

namespace fs = std::filesystem;

const std::string CATALOGUE_PATH = "/promo/applist_android_video.txt";

HttpFixture Text(std::string body) {
    HttpFixture fixture;
    fixture.contentType = "text/plain";
    fixture.body = std::move(body);
    return fixture;
}

HttpFixture Video(std::string body) {
    HttpFixture fixture;
    fixture.contentType = "video/mp4";
    fixture.body = std::move(body);
    return fixture;
}

std::string VideoPath(const std::string& app) { return "/promo/" + app + ".mp4"; }

std::vector<std::string> Names(const std::vector<AppURLInfo>& apps) {
    std::vector<std::string> names;
    for (const AppURLInfo& app : apps) names.push_back(app.appName);
    return names;
}

// ---- catalogue text
// ------------------------------------------------------------------------

class CatalogueTest : public ::testing::Test {
protected:
    TestWorld world;

    std::vector<AppURLInfo> Read(const std::string& text) {
        return VaskCrossPromotionHandler::ReadCatalogue(text, world->GetLog());
    }
    int LogLinesWith(const std::string& text) const {
        const auto& lines = world.LogLines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                              [&](const std::string& line) { return line.find(text) != std::string::npos; }));
    }
};

TEST_F(CatalogueTest, ReadsTheRootsAppLinesInOrderAndSkipsTheRest) {
    const auto apps = Read(R"(Apps
{
APP "alpha" "com.maker.alpha" 3
app "lower" "com.maker.lower" 1
APP "two" "com.maker.two"
APP "badversion" "com.maker.bad" x
OTHER "x" "y" 1
Nested
{
APP "inner" "com.maker.inner" 1
}
APP "beta" "com.maker.beta" 7
})");
    ASSERT_EQ(Names(apps), (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(apps[0].bundleID, "com.maker.alpha");
    EXPECT_EQ(apps[0].version, 3);
    EXPECT_EQ(apps[1].version, 7);
}

TEST_F(CatalogueTest, TextThatDoesNotParseGivesNoApps) { EXPECT_TRUE(Read("Apps\nAPP \"a\" \"b\" 1\n{\n}\n").empty()); }

TEST_F(CatalogueTest, UnsafeNamesAreLeftOutWithOneLogLineEach) {
    const std::string huge(10 * 1024, 'n');
    const auto apps = Read("Apps\n{\nAPP \"../x\" \"id.a\" 1\nAPP \"a/b\" \"id.b\" 1\nAPP \"" + huge +
                           "\" \"id.c\" 1\nAPP \"\" \"id.d\" 1\nAPP \"a\\b\" \"id.e\" 1\nAPP "
                           "\"good\" \"id.f\" 1\n}");
    EXPECT_EQ(Names(apps), std::vector<std::string>{"good"});
    EXPECT_EQ(LogLinesWith("left out"), 5);
    for (const std::string& line : world.LogLines()) EXPECT_LT(line.size(), 200u) << "a refused name floods the log";
}

TEST(VaskCrossPromotionHandlerLinks, StoreLinksEncodeTheIdAndOpenThroughTheDevice) {
    TestWorld world;
    EXPECT_EQ(VaskCrossPromotionHandler::GetStoreLink("com.maker.app"),
              "https://play.google.com/store/apps/details?id=com.maker.app");
    EXPECT_EQ(VaskCrossPromotionHandler::GetStoreLink("a&b=c d"), "https://play.google.com/store/apps/details?id=a%26b%3Dc%20d");
    EXPECT_TRUE(VaskCrossPromotionHandler::OpenStoreLink("com.maker.app"));
    const auto& device = static_cast<engine::HeadlessDevice&>(engine::Device::Of(*world));
    EXPECT_EQ(device.OpenedUrls(), std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.maker.app"});
}

TEST(VaskDownloadVideoCache, VintrelIsTakenOutOfTheFolderPath) {
    EXPECT_EQ(Vask::VaskDownloadVideo::CachePath("/data/Vintrel/x/Vintrel", "crosspromotion_a_1"),
              fs::path("/data//x/") / "crosspromotion_a_1.mp4");
    EXPECT_EQ(Vask::VaskDownloadVideo::CachePath("/data/vintrel", "crosspromotion_a_1"),
              fs::path("/data/vintrel/crosspromotion_a_1.mp4"));
}

// ---- downloads against a loopback server
// ---------------------------------------------------

/// One run of the game: a world with the real web backend, the data folder of
/// the test and the catalogue folder on the loopback server.
struct PromoRun {
    explicit PromoRun(LoopbackHttpServer& server, const fs::path& data) {
        engine::net::Web::Install(*world, std::make_unique<engine::net::CurlWeb>());
        engine::DataPath::Set(*world, data);
        EXPECT_FALSE(Vask::CrossPromoSettings::SetFolderUrl(*world, server.Url("/promo/")));
        handler = VaskCrossPromotionHandler::Instance();
    }

    /// Steps until the handler's routines have all ended (bounded in real time).
    bool Finish() {
        return LoopbackHttpServer::Await([&] { return world->GetRoutines().CountFor(*handler) == 0; }, [&] { world.Step(); });
    }
    bool StepUntil(const std::function<bool()>& done) {
        return LoopbackHttpServer::Await(done, [&] { world.Step(); });
    }
    std::vector<std::string> AppNames() const {
        std::vector<std::string> names;
        for (const auto& app : handler->m_apps) names.push_back(app->m_name);
        return names;
    }

    TestWorld world;
    VaskCrossPromotionHandler* handler = nullptr;
};

class CrossPromotionDownloadTest : public engine::test::TempFolderTest {
protected:
    LoopbackHttpServer server;

    void ServeCatalogue(const std::string& lines) { server.Serve(CATALOGUE_PATH, Text("Apps\n{\n" + lines + "}\n")); }
    std::size_t RequestsFor(const std::string& path) const {
        const auto requests = server.Requests();
        return static_cast<std::size_t>(
            std::count_if(requests.begin(), requests.end(), [&](const std::string& target) { return target.starts_with(path); }));
    }
    /// Every entry below the test's folder, as paths relative to it.
    std::vector<std::string> FilesWritten() const {
        std::vector<std::string> out;
        for (const auto& entry : fs::recursive_directory_iterator(m_folder))
            out.push_back(fs::relative(entry.path(), m_folder).string());
        std::sort(out.begin(), out.end());
        return out;
    }
};

TEST_F(CrossPromotionDownloadTest, CreatingTheHandlerFetchesNothing) {
    ServeCatalogue("APP \"a\" \"id.a\" 1\n");
    PromoRun run(server, m_folder);
    run.world.Step(5);
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_FALSE(run.handler->m_finished);
    EXPECT_TRUE(run.handler->m_textDownloader);
    EXPECT_EQ(run.handler->m_textDownloader->GetObject().GetName(), "TextDownloader");
    EXPECT_EQ(run.handler->m_imageDownloader->GetObject().GetName(), "ImageDownloader");
}

TEST_F(CrossPromotionDownloadTest, AppsAppearOneByOneThenASecondRunFetchesNoVideo) {
    ServeCatalogue(
        "APP \"vintrel\" \"com.maker.vintrel\" 1\nAPP \"alpha\" "
        "\"id.alpha\" 3\nAPP \"beta\" \"id.beta\" 1\n");
    server.Serve(VideoPath("alpha"), Video("alpha-video"));
    HttpFixture held = Video("beta-video");
    held.held = true;
    server.Serve(VideoPath("beta"), held);
    {
        PromoRun run(server, m_folder);
        ASSERT_TRUE(run.handler->Download());
        ASSERT_TRUE(run.StepUntil([&] { return run.handler->GetAppCount() == 1; }));
        EXPECT_TRUE(run.handler->IsAvailable());
        EXPECT_EQ(run.AppNames(), std::vector<std::string>{"alpha"});
        server.ReleaseHeld();
        ASSERT_TRUE(run.Finish());
        EXPECT_EQ(run.AppNames(), (std::vector<std::string>{"alpha", "beta"}));
        EXPECT_EQ(run.handler->m_apps[0]->m_bundleID, "id.alpha");
        EXPECT_EQ(run.handler->m_apps[0]->m_videoPath, (m_folder / "crosspromotion_alpha_3.mp4").string());
        EXPECT_EQ(engine::Files::ReadAllText(m_folder / "crosspromotion_alpha_3.mp4").Value(), "alpha-video");
        EXPECT_EQ(server.Requests().front(), "/promo/applist_android_video.txt?attredirects=0&d=1");
        EXPECT_EQ(RequestsFor("/promo/vintrel"), 0u) << "the game itself is never promoted";
    }
    const std::size_t before = server.RequestCount();
    PromoRun second(server, m_folder);
    ASSERT_TRUE(second.handler->Download());
    ASSERT_TRUE(second.Finish());
    EXPECT_EQ(second.AppNames(), (std::vector<std::string>{"alpha", "beta"}));
    EXPECT_EQ(server.RequestCount(), before + 1) << "only the catalogue is fetched again";
}

TEST_F(CrossPromotionDownloadTest, AChangedVersionFetchesTheVideoAgain) {
    ServeCatalogue("APP \"alpha\" \"id.alpha\" 1\n");
    server.Serve(VideoPath("alpha"), Video("v1"));
    {
        PromoRun run(server, m_folder);
        run.handler->Download();
        ASSERT_TRUE(run.Finish());
    }
    ServeCatalogue("APP \"alpha\" \"id.alpha\" 2\n");
    server.Serve(VideoPath("alpha"), Video("v2"));
    PromoRun run(server, m_folder);
    run.handler->Download();
    ASSERT_TRUE(run.Finish());
    EXPECT_EQ(RequestsFor(VideoPath("alpha")), 2u);
    EXPECT_EQ(run.handler->m_apps.at(0)->m_videoPath, (m_folder / "crosspromotion_alpha_2.mp4").string());
    EXPECT_EQ(engine::Files::ReadAllText(m_folder / "crosspromotion_alpha_2.mp4").Value(), "v2");
}

TEST_F(CrossPromotionDownloadTest, AFailingServerIsTriedFiveTimesPerFile) {
    server.Serve(CATALOGUE_PATH, HttpFixture::ServerError("Apps\n{\nAPP \"a\" \"id.a\" 1\n}"));
    {
        PromoRun run(server, m_folder);
        run.handler->Download();
        ASSERT_TRUE(run.Finish());
        EXPECT_EQ(server.RequestCount(), 5u);
        EXPECT_FALSE(run.handler->m_finished);
        EXPECT_FALSE(run.handler->IsAvailable());
        EXPECT_TRUE(run.handler->m_textDownloader->IsFailed());
    }
    ServeCatalogue("APP \"gone\" \"id.gone\" 1\nAPP \"here\" \"id.here\" 1\n");
    server.Serve(VideoPath("here"), Video("here"));
    PromoRun run(server, m_folder);
    run.handler->Download();
    ASSERT_TRUE(run.Finish());
    EXPECT_EQ(RequestsFor(VideoPath("gone")), 5u);
    EXPECT_EQ(run.AppNames(), std::vector<std::string>{"here"}) << "a failed video removes only its app";
    EXPECT_EQ(FilesWritten(), std::vector<std::string>{"crosspromotion_here_1.mp4"});
}

TEST_F(CrossPromotionDownloadTest, AHostileCatalogueWritesNothingOutsideTheCacheFolder) {
    const fs::path cache = m_folder / "data";
    fs::create_directories(cache);
    const std::string huge(10 * 1024, 'n');
    ServeCatalogue("APP \"../x\" \"id.a\" 1\nAPP \"a/b\" \"id.b\" 1\nAPP \"" + huge + "\" \"id.c\" 1\nAPP \"ok\" \"id.ok\" 1\n");
    for (const std::string& name : {std::string("../x"), std::string("a/b"), std::string("x"), std::string("a"), huge})
        server.Serve(VideoPath(name), Video("hostile"));
    server.Serve(VideoPath("ok"), Video("ok"));
    PromoRun run(server, cache);
    run.handler->Download();
    ASSERT_TRUE(run.Finish());
    EXPECT_EQ(run.AppNames(), std::vector<std::string>{"ok"});
    EXPECT_EQ(FilesWritten(), (std::vector<std::string>{"data", "data/crosspromotion_ok_1.mp4"}));
    EXPECT_EQ(server.RequestCount(), 2u) << "refused apps are never requested";
}

TEST_F(CrossPromotionDownloadTest, NamesPlacedIntoUrlsArePercentEncoded) {
    ServeCatalogue("APP \"my app?x=1#\" \"id.a\" 1\n");
    server.Serve("/promo/my%20app%3Fx%3D1%23.mp4", Video("encoded"));
    PromoRun run(server, m_folder);
    run.handler->Download();
    ASSERT_TRUE(run.Finish());
    EXPECT_EQ(run.AppNames(), std::vector<std::string>{"my app?x=1#"});
    EXPECT_EQ(server.Requests().back(), "/promo/my%20app%3Fx%3D1%23.mp4?attredirects=0&d=1");
}

TEST_F(CrossPromotionDownloadTest, ACutOrOversizedTransferLeavesNoCachedFile) {
    ServeCatalogue("APP \"cut\" \"id.cut\" 1\nAPP \"big\" \"id.big\" 1\n");
    server.Serve(VideoPath("cut"), HttpFixture::Truncated("half a vid", 100000));
    server.Serve(VideoPath("big"), HttpFixture::Huge(64 * 1024, true));
    {
        PromoRun run(server, m_folder);
        run.handler->m_imageDownloader->m_maxBytes = 32 * 1024;
        run.handler->Download();
        ASSERT_TRUE(run.Finish());
        EXPECT_TRUE(run.AppNames().empty());
        EXPECT_TRUE(FilesWritten().empty());
        EXPECT_EQ(RequestsFor(VideoPath("cut")), 5u);
    }
    server.Serve(VideoPath("cut"), Video("whole video"));
    PromoRun next(server, m_folder);
    next.handler->m_imageDownloader->m_maxBytes = 32 * 1024;
    next.handler->Download();
    ASSERT_TRUE(next.Finish());
    EXPECT_EQ(next.AppNames(), std::vector<std::string>{"cut"}) << "the next run fetches the cut video again";
    EXPECT_EQ(engine::Files::ReadAllText(m_folder / "crosspromotion_cut_1.mp4").Value(), "whole video");
}

TEST_F(CrossPromotionDownloadTest, InstalledAppsAreTestedInOrderAndStayMarked) {
    ServeCatalogue("APP \"a\" \"id.a\" 1\nAPP \"b\" \"id.b\" 1\nAPP \"c\" \"id.c\" 1\n");
    for (const char* name : {"a", "b", "c"}) server.Serve(VideoPath(name), Video(name));
    PromoRun run(server, m_folder);
    EXPECT_FALSE(run.handler->IsAllAppInstalled()) << "false while the catalogue is not read";
    run.handler->Download();
    ASSERT_TRUE(run.Finish());
    auto& device = static_cast<engine::HeadlessDevice&>(engine::Device::Of(*run.world));
    device.SetInstalledApps({"id.a", "id.c"});
    EXPECT_FALSE(run.handler->IsAllAppInstalled());
    EXPECT_TRUE(run.handler->m_apps[0]->m_installed);
    EXPECT_FALSE(run.handler->m_apps[2]->m_installed) << "the walk stops at the first app not installed";
    device.SetInstalledApps({"id.b", "id.c"});
    EXPECT_TRUE(run.handler->IsAllAppInstalled()) << "a once-installed app stays marked";
    EXPECT_EQ(run.handler->GetApp(5), run.handler->m_apps[2].get());
}

TEST(CrossPromotionSettings, NothingIsFetchedWithTheShippedEmptyHostAndTheLogSaysSoOnce) {
    TestWorld world(VINTREL_ASSETS);
    VaskCrossPromotionHandler* handler = VaskCrossPromotionHandler::Instance();
    EXPECT_FALSE(handler->Download());
    EXPECT_FALSE(handler->Download());
    const auto& lines = world.LogLines();
    EXPECT_EQ(
        std::count_if(lines.begin(), lines.end(),
                      [](const std::string& line) { return line.find("[CrossPromotion] not fetched") != std::string::npos; }),
        1);
    EXPECT_EQ(engine::net::Web::Of(*world).RequestCount(), 0u);
}

TEST(CrossPromotionSettings, TheFolderUrlOptionTakesOnlyAWebFolder) {
    TestWorld world;
    for (const char* bad : {"ftp://host/x", "http://host/x?q=1", "http://ho st/", "", "-rf"})
        EXPECT_TRUE(Vask::CrossPromoSettings::SetFolderUrl(*world, bad)) << bad;
    EXPECT_FALSE(Vask::CrossPromoSettings::FolderUrl(*world));
    EXPECT_FALSE(Vask::CrossPromoSettings::SetFolderUrl(*world, "http://127.0.0.1:9/promo//"));
    EXPECT_EQ(Vask::CrossPromoSettings::FolderUrl(*world), "http://127.0.0.1:9/promo");
}

}  // namespace
