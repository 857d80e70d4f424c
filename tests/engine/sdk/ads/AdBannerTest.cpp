#include "engine/sdk/ads/BannerView.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/sdk/ads/AdFixture.h"

namespace ads_test {
namespace {

class AdBannerTest : public AdFixture {
protected:
    /// The strip's object, drawn or not, or nullptr.
    engine::SceneObject* Strip() {
        for (auto* rect : world->FindObjectsOfType<engine::RectTransform>(true))
            if (rect->GetObject().GetName() == "AdBannerStrip") return &rect->GetObject();
        return nullptr;
    }
    /// The strip's object when it is drawn, else nullptr.
    engine::SceneObject* VisibleStrip() {
        engine::SceneObject* strip = Strip();
        return strip && strip->IsActiveInHierarchy() ? strip : nullptr;
    }
};

TEST_F(AdBannerTest, LoadedBannerIsAStripAtTheBottomUntilHidden) {
    BannerView banner(*network, "banner-unit", AdSize::Standard(), BannerPosition::Top);
    banner.SetPosition(BannerPosition::Bottom);
    LoadNow(banner);
    Step();
    ASSERT_TRUE(banner.IsVisible());
    engine::SceneObject* strip = VisibleStrip();
    ASSERT_NE(strip, nullptr);
    const auto corners = static_cast<engine::RectTransform&>(strip->GetTransform()).GetWorldCorners();
    EXPECT_FLOAT_EQ(corners[0].y, 0.0f);                                       // on the bottom edge
    EXPECT_FLOAT_EQ(corners[1].y - corners[0].y, 50.0f);                       // standard height
    EXPECT_FLOAT_EQ(corners[2].x - corners[0].x, world->GetScreen().Width());  // the whole width

    banner.Hide();
    Step();
    EXPECT_FALSE(banner.IsVisible());
    EXPECT_EQ(VisibleStrip(), nullptr);
    banner.Show();
    Step();
    EXPECT_NE(VisibleStrip(), nullptr);
    EXPECT_EQ(Traced(AdFormat::Banner), (std::vector<std::string>{"request", "loaded", "hidden", "show"}));
}

TEST_F(AdBannerTest, HiddenBeforeItLoadedStaysHidden) {
    BannerView banner(*network, "banner-unit", AdSize::Standard(), BannerPosition::Bottom);
    banner.LoadAd(AdRequest{});
    banner.Hide();
    StepSeconds(1);
    EXPECT_TRUE(banner.IsLoaded());
    EXPECT_EQ(VisibleStrip(), nullptr);
}

TEST_F(AdBannerTest, DestroyedBannerLeavesNoStrip) {
    auto banner = std::make_unique<BannerView>(*network, "banner-unit", AdSize::Standard(), BannerPosition::Bottom);
    LoadNow(*banner);
    Step();
    ASSERT_NE(VisibleStrip(), nullptr);
    banner.reset();
    Step();
    EXPECT_EQ(Strip(), nullptr);
}

}  // namespace
}  // namespace ads_test
