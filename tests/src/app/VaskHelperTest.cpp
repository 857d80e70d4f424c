#include <gtest/gtest.h>

#include "engine/device/HeadlessDevice.h"
#include "src/app/VaskHelper.h"
#include "src/game/Helper.h"
#include "tests/support/TestWorld.h"

namespace {

class Marker : public engine::Component {};

const std::vector<std::string>& Opened(engine::World& world) {
    return static_cast<engine::HeadlessDevice&>(engine::Device::Of(world)).OpenedUrls();
}

TEST(VaskHelper, LinksOpenTheStoreDeveloperAndSocialPages) {
    vintrel::test::TestWorld world;
    EXPECT_EQ(Vask::VaskHelper::GetAppLink(), "https://play.google.com/store/apps/details?id=com.dorvane.vintrel");
    EXPECT_FALSE(Vask::VaskHelper::RateUs(false));
    EXPECT_TRUE(Opened(*world).empty());
    EXPECT_TRUE(Vask::VaskHelper::RateUs(true));
    Vask::VaskHelper::MoreGames("");
    Vask::VaskHelper::MoreGames("https://example.com/promo");
    Vask::VaskHelper::LikeFacebook();
    Vask::VaskHelper::Invite();
    EXPECT_EQ(Opened(*world),
              (std::vector<std::string>{Vask::VaskHelper::GetAppLink(), "https://play.google.com/store/apps/developer?id=Dorvane",
                                        "https://example.com/promo", "https://www.facebook.com/dorvane"}));
    const auto events = world.Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "open_url"), 4);
}

TEST(VaskHelper, IsOnlineFollowsThePlatform) {
    vintrel::test::TestWorld world;
    auto& device = static_cast<engine::HeadlessDevice&>(engine::Device::Of(*world));
    EXPECT_TRUE(Vask::VaskHelper::IsOnline());
    device.SetInternetReachable(false);
    EXPECT_FALSE(Vask::VaskHelper::IsOnline());
    EXPECT_FALSE(Tamprig::Helper::IsOnline());
}

TEST(VaskHelper, FindChildRecursiveIsDepthFirstAndNeedsTheComponent) {
    vintrel::test::TestWorld world;
    engine::SceneObject& root = world->CreateObject("Root");
    engine::SceneObject& first = world->CreateObject("First", &root);
    engine::SceneObject& named_without = world->CreateObject("Corner", &first);
    engine::SceneObject& grandchild = world->CreateObject("Corner", &named_without);
    engine::SceneObject& second = world->CreateObject("Corner", &root);
    Marker& deep = grandchild.AddComponent<Marker>();
    second.AddComponent<Marker>();
    grandchild.SetActive(false);  // inactive children are searched too

    EXPECT_EQ(Vask::VaskHelper::FindChildRecursive<Marker>(root, "Corner"), &deep);
    EXPECT_EQ(Tamprig::Helper::FindChildRecursive<Marker>(root, "Corner"), &deep);
    EXPECT_EQ(Vask::VaskHelper::FindChildRecursive<Marker>(root, "Missing"), nullptr);
    EXPECT_EQ(Vask::VaskHelper::FindChildRecursive<Marker>(grandchild, "Corner"), nullptr);  // children only
}

TEST(VaskHelper, AngleFunctionsMatchTheGameCopies) {
    for (float a : {-540.0f, -200.0f, -30.0f, 0.0f, 179.0f, 181.0f, 270.0f, 540.0f}) {
        EXPECT_EQ(Vask::VaskHelper::GetNormalAngle(a), Tamprig::Helper::GetNormalizeAngle(a));
        EXPECT_EQ(Vask::VaskHelper::GetPositiveAngle(a), Tamprig::Helper::GetPositiveAngle(a));
        EXPECT_EQ(Vask::VaskHelper::GetNegativeAngle(a), Tamprig::Helper::GetNegativeAngle(a));
    }
    EXPECT_FLOAT_EQ(Vask::VaskHelper::GetAngle({0, 0, 0}, {-1, 0, 0}, {0, 1, 0}), 90.0f);
    EXPECT_FLOAT_EQ(Tamprig::Helper::GetAngle({1, 0, 0}, {0, 1, 0}), -90.0f);
}

}  // namespace
