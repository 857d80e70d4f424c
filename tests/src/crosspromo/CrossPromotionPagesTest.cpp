#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/device/HeadlessDevice.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "src/ads/VaskAdsHandler.h"
#include "src/crosspromo/CrossPromotionHomeBanner.h"
#include "src/crosspromo/UIVaskCrossPromotion.h"
#include "src/crosspromo/UIVaskCrossPromotionBanner.h"
#include "src/crosspromo/VaskCPVideoMarker.h"
#include "src/crosspromo/VaskCrossPromotionHandler.h"
#include "tests/src/ads/TestAdsEntity.h"
#include "tests/src/ui/ToolkitUiFixture.h"

using Vask::VaskCrossPromotionHandler;

namespace {

const std::string STORE = "https://play.google.com/store/apps/details?id=";

/// Pages over a catalogue set directly: apps "a", "b", "c"... with ids
/// "id.<name>".
class CrossPromotionPagesTest : public toolkit_ui_test::ToolkitUiFixture {
protected:
    VaskCrossPromotionHandler& catalogue = *VaskCrossPromotionHandler::Instance();

    void SetApps(const std::vector<std::string>& names, const std::vector<std::string>& installed = {}) {
        for (const std::string& name : names) {
            auto app = std::make_unique<Vask::AppInfo>();
            app->m_name = name;
            app->m_bundleID = "id." + name;
            app->m_videoPath = "/nowhere/" + name + ".mp4";
            catalogue.m_apps.push_back(std::move(app));
        }
        catalogue.m_finished = true;
        std::vector<std::string> ids;
        for (const std::string& name : installed) ids.push_back("id." + name);
        Device().SetInstalledApps(ids);
    }
    engine::HeadlessDevice& Device() { return static_cast<engine::HeadlessDevice&>(engine::Device::Of(*world)); }

    UIVaskCrossPromotion& AddPromotionPage() {
        auto& page = AddPage<UIVaskCrossPromotion>("Promotion", {.modal = true});
        MakeButton(page.GetObject(), "DownloadButton", {0, -200}, {100, 100});
        page.SetUp(true);
        page.UpdateButtonOnClickedListenter(true);
        MakeRoot();
        return page;
    }

    /// A banner with four corner markers and a video frame whose image is the
    /// frame's.
    UIVaskCrossPromotionBanner& AddBanner() {
        engine::SceneObject& object = MakePageObject("Banner", 0);
        for (const char* name : UIVaskCrossPromotionBanner::MARKER_NAMES) MakeImage(object, name, {0, 0}, {10, 10});
        engine::SceneObject& frame = MakeImage(object, "VideoFrame", {0, 0}, {200, 120}).GetObject();
        auto& image = world->CreateObject("Picture", &frame).AddComponent<engine::RawImage>();
        auto& video = frame.AddComponent<Vask::VaskStreamVideo>();
        video.m_frameImage = &image;
        MakeButton(frame, "CrossPomotionButton", {0, 0}, {200, 120});
        MakeButton(object, "CancelButton", {150, 0}, {40, 40});
        auto page = std::make_unique<UIVaskCrossPromotionBanner>();
        page->m_videoHolder = static_cast<engine::RectTransform*>(&frame.GetTransform());
        page->m_videoPlayer = &video;
        UIVaskCrossPromotionBanner& banner = *page;
        object.AddComponent(std::move(page));
        MakeRoot();
        return banner;
    }
    std::string Shown(const UIVaskCrossPromotionBanner& banner) const {
        return banner.m_showingApp ? banner.m_showingApp->m_name : "";
    }
    std::vector<std::string> DesignEvents() {
        std::vector<std::string> ids;
        for (const auto& line : world->GetTrace().Lines())
            if (line["event"] == "analytics" && line["kind"] == "design") ids.push_back(line["id"]);
        return ids;
    }
};

TEST_F(CrossPromotionPagesTest, ThePromotionPageOpensOnTheTenthRequestThenEveryFifth) {
    SetApps({"a", "b"});
    UIVaskCrossPromotion& page = AddPromotionPage();
    std::vector<int> opened;
    for (int request = 1; request <= 20; ++request)
        if (page.ShowCrossPromotion()) opened.push_back(request);
    EXPECT_EQ(opened, (std::vector<int>{10, 15, 20}));
    ASSERT_TRUE(page.m_showingApp);
    EXPECT_EQ(page.m_showingApp->m_name, "a") << "the third opening cycles back to the first app";
    EXPECT_TRUE(page.IsEnabled());
}

TEST_F(CrossPromotionPagesTest, ADueRequestWithTheNextAppInstalledTriesTheFollowingAppAtOnce) {
    SetApps({"a", "b"}, {"a"});
    UIVaskCrossPromotion& page = AddPromotionPage();
    for (int request = 1; request < 10; ++request) ASSERT_FALSE(page.ShowCrossPromotion());
    EXPECT_FALSE(page.ShowCrossPromotion());
    EXPECT_TRUE(page.ShowCrossPromotion());
    EXPECT_EQ(page.m_showingApp->m_name, "b");
}

TEST_F(CrossPromotionPagesTest, WithoutACatalogueThePageNeverOpens) {
    UIVaskCrossPromotion& page = AddPromotionPage();
    for (int request = 1; request <= 20; ++request) EXPECT_FALSE(page.ShowCrossPromotion());
    EXPECT_EQ(page.m_nRemainning, UIVaskCrossPromotion::FIRST_REMAINING) << "requests without a catalogue are not counted";
}

TEST_F(CrossPromotionPagesTest, DownloadOpensTheStorePageAndClosesThePage) {
    SetApps({"abc"});
    UIVaskCrossPromotion& page = AddPromotionPage();
    page.m_nRemainning = 1;
    ASSERT_TRUE(page.ShowCrossPromotion());
    ASSERT_TRUE(toolkit_ui_test::ClickButton(page, "DownloadButton"));
    EXPECT_EQ(Device().OpenedUrls(), std::vector<std::string>{STORE + "id.abc"});
    EXPECT_FALSE(page.IsEnabled());
}

TEST_F(CrossPromotionPagesTest, TheBannerSkipsInstalledAppsAndCyclesOnCancel) {
    SetApps({"a", "b", "c"}, {"b"});
    UIVaskCrossPromotionBanner& banner = AddBanner();
    ASSERT_TRUE(UIVaskCrossPromotionBanner::ShowCrossPromotion(UIVaskCrossPromotionBanner::BR, {5, 6, 0}));
    EXPECT_TRUE(banner.IsShowing());
    EXPECT_EQ(banner.m_videoHolder->GetParent(), banner.m_plusMarkers[UIVaskCrossPromotionBanner::BR].Get());
    EXPECT_EQ(banner.m_videoHolder->GetLocalPosition(), glm::vec3(5, 6, 0));
    std::vector<std::string> shown{Shown(banner)};
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(toolkit_ui_test::ClickButton(banner, "CancelButton"));
        shown.push_back(Shown(banner));
    }
    EXPECT_EQ(shown, (std::vector<std::string>{"a", "c", "a"}));
    EXPECT_TRUE(banner.IsShowing()) << "the banner stays open";
    EXPECT_EQ(banner.m_videoPlayer->m_videoToPlayPath, "/nowhere/a.mp4");
}

TEST_F(CrossPromotionPagesTest, WithEveryAppInstalledTheBannerStaysEmptyAndItsButtonOpensTheMakersPage) {
    SetApps({"a", "b"}, {"a", "b"});
    UIVaskCrossPromotionBanner& banner = AddBanner();
    ASSERT_TRUE(UIVaskCrossPromotionBanner::ShowCrossPromotion(UIVaskCrossPromotionBanner::TL, {0, 0, 0}));
    EXPECT_FALSE(banner.m_showingApp);
    EXPECT_FALSE(banner.m_videoPlayer->m_frameImage->IsEnabled());
    ASSERT_TRUE(toolkit_ui_test::ClickButton(banner, "CancelButton"));
    EXPECT_FALSE(banner.m_showingApp);
    ASSERT_TRUE(toolkit_ui_test::ClickButton(banner, "CrossPomotionButton"));
    ASSERT_EQ(Device().OpenedUrls().size(), 1u);
    EXPECT_NE(Device().OpenedUrls()[0].find("/store/apps/developer?id="), std::string::npos);
    EXPECT_TRUE(DesignEvents().empty());
}

TEST_F(CrossPromotionPagesTest, TheBannersButtonSendsTheDesignEventThenMovesOn) {
    SetApps({"abc", "def"});
    UIVaskCrossPromotionBanner& banner = AddBanner();
    ASSERT_TRUE(UIVaskCrossPromotionBanner::ShowCrossPromotion(UIVaskCrossPromotionBanner::TL, {0, 0, 0}));
    EXPECT_TRUE(banner.m_videoPlayer->m_frameImage->IsEnabled());
    ASSERT_TRUE(toolkit_ui_test::ClickButton(banner, "CrossPomotionButton"));
    EXPECT_EQ(DesignEvents(), std::vector<std::string>{"Game_CR_abc"});
    EXPECT_EQ(Device().OpenedUrls(), std::vector<std::string>{STORE + "id.abc"});
    EXPECT_EQ(Shown(banner), "def");
    UIVaskCrossPromotionBanner::HideCrossPromotion();
    EXPECT_FALSE(banner.IsShowing());
}

TEST_F(CrossPromotionPagesTest, AnInterstitialWithoutFillGivesWayToThePageAtTheAdvertsRhythm) {
    SetApps({"a", "b"});
    UIVaskCrossPromotion& page = AddPromotionPage();
    VaskAdsHandler* ads = Vask::Singleton<VaskAdsHandler>::Instance();
    const auto net = vintrel::test::TestAdsEntity::AddTo(*ads);
    net->interstitialLoaded = false;
    world->Step(0.25f);
    ads->OnFirstPlay();
    EXPECT_FALSE(ads->ShowInterstitial(true, false));
    EXPECT_FALSE(page.IsEnabled()) << "not before the interstitial would have been due";
    for (int second = 0; second < 90; ++second) world->Step(1.0f);
    const int requests = net->interstitialRequests;
    EXPECT_FALSE(ads->ShowInterstitial(true, false)) << "no advert was shown";
    EXPECT_TRUE(page.IsEnabled());
    EXPECT_EQ(page.m_showingApp->m_name, "a");
    EXPECT_EQ(net->interstitialRequests, requests + 1) << "a new advert is still asked for";
    page.Enable(false);
    EXPECT_FALSE(ads->ShowInterstitial(true, false));
    EXPECT_FALSE(page.IsEnabled()) << "the page took the advert's turn";
}

TEST_F(CrossPromotionPagesTest, TheHomeBannerShowsWhileTheHomeScreenIsUpOnceAVideoIsReady) {
    UIVaskCrossPromotionBanner& banner = AddBanner();
    engine::SceneObject& home = world->CreateObject("Home");
    auto& shower = world->CreateObject("Shower").AddComponent<Vask::CrossPromotionHomeBanner>();
    shower.m_home = &home;
    world.Step(2);
    EXPECT_FALSE(banner.IsShowing()) << "no video is ready yet";
    SetApps({"a"});
    world.Step();
    EXPECT_TRUE(banner.IsShowing());
    EXPECT_EQ(Shown(banner), "a");
    home.SetActive(false);
    world.Step();
    EXPECT_FALSE(banner.IsShowing());
}

TEST_F(CrossPromotionPagesTest, AVideoMarkerCarriesTheBannersFrameWithItThroughItsCanvasCamera) {
    UIVaskCrossPromotionBanner& banner = AddBanner();
    engine::SceneObject& camera_object = world->CreateObject("MarkerCamera");
    camera_object.GetTransform().SetPosition({0, 0, -10});
    engine::Camera& camera = camera_object.AddComponent<engine::Camera>();
    engine::Canvas& canvas = world->CreateObject("MarkerCanvas").AddComponent<engine::Canvas>();
    canvas.SetWorldCamera(&camera);
    engine::SceneObject& marker = world->CreateObject("Marker");
    marker.GetTransform().SetPosition({1.5f, -2.0f, 0.0f});
    marker.GetTransform().SetEulerAngles({0, 0, 30});
    marker.GetTransform().SetLocalScale({2, 2, 1});
    auto& follow = marker.AddComponent<Vask::VaskCPVideoMarker>();
    for (const bool through_camera : {false, true}) {
        SCOPED_TRACE(through_camera);
        follow.m_canvas = through_camera ? &canvas : nullptr;
        world.Step();
        const glm::vec3 at = banner.m_videoHolder->GetPosition();
        const glm::vec3 expected = through_camera ? camera.WorldToScreenPoint({1.5f, -2.0f, 0.0f}) : glm::vec3(1.5f, -2.0f, 0.0f);
        EXPECT_NEAR(at.x, expected.x, 1e-3f);
        EXPECT_NEAR(at.y, expected.y, 1e-3f);
        EXPECT_NEAR(at.z, expected.z, 1e-3f);
        if (through_camera) {
            EXPECT_GT(at.z, 1.0f) << "the camera's depth is kept";
        }
        EXPECT_NEAR(banner.m_videoHolder->GetEulerAngles().z, 30.0f, 1e-3f);
        EXPECT_EQ(banner.m_videoHolder->GetLocalScale(), glm::vec3(2, 2, 1));
    }
}

TEST(CrossPromotionBannerStatics, WithoutABannerNothingOpens) {
    vintrel::test::TestWorld world;
    UIVaskCrossPromotionBanner::instance.Reset();
    EXPECT_FALSE(UIVaskCrossPromotionBanner::ShowCrossPromotion(UIVaskCrossPromotionBanner::TL, {0, 0, 0}));
    EXPECT_EQ(UIVaskCrossPromotionBanner::GetVideoTransform(), nullptr);
}

}  // namespace
