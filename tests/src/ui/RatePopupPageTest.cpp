#include <filesystem>
#include <memory>
#include <sstream>
#include <string>

#include <unistd.h>

#include "engine/app/GameWorld.h"
#include "engine/device/HeadlessDevice.h"
#include "engine/store/sqlite/SqlitePrefs.h"
#include "src/app/VaskHelper.h"
#include "tests/src/ui/ToolkitUiFixture.h"

namespace toolkit_ui_test {

/// Runs of the game one after another on one preferences file, each with the pages' UI root.
class RatePromptRuns : public ::testing::Test {
protected:
    RatePromptRuns() : file(std::filesystem::temp_directory_path() / ("rate-prompt-" + std::to_string(::getpid()) + ".db")) {
        std::filesystem::remove(file);
    }
    ~RatePromptRuns() override {
        popup = nullptr;
        world.reset();
        std::filesystem::remove(file);
    }

    void NewRun() {
        popup = nullptr;
        world.reset();
        engine::GameWorld::Settings settings;
        settings.assets_root = VINTREL_TEST_ASSETS;
        std::unique_ptr<engine::SqlitePrefs> opened = engine::SqlitePrefs::Open(file);
        ASSERT_TRUE(opened->OpenNotice().empty()) << opened->OpenNotice();
        settings.prefs = std::move(opened);
        world = std::make_unique<engine::GameWorld>(std::move(settings));
        InstantiateRoot(*world, "Prefabs/Pages/PagesRoot");
        world->Step();
        popup = UIVaskRatePopup::_i.Get();
        ASSERT_NE(popup, nullptr);
    }

    bool BarShown(const engine::Ref<engine::SceneObject>& bar) const { return bar->IsActiveSelf(); }
    float TimeScale() const { return world->GetTime().TimeScale(); }
    std::size_t UrlsOpened() const {
        return dynamic_cast<const engine::HeadlessDevice&>(engine::Device::Of(*world)).OpenedUrls().size();
    }

    /// Space-separated steps: "r" a request that opens nothing ("r4": four of them), "L" a
    /// request that opens the liking stage, "R" one that opens the rating stage, "y" / "x" / "k"
    /// the Yes / Exit / Rate button, "|" a restart.
    void Play(const std::string& script) {
        NewRun();
        std::istringstream in(script);
        std::string step;
        int index = 0;
        while (in >> step) {
            SCOPED_TRACE("step " + std::to_string(index++) + " '" + step + "'");
            const char kind = step[0];
            const int repeat = step.size() > 1 ? std::stoi(step.substr(1)) : 1;
            for (int i = 0; i < repeat; ++i) {
                if (kind == '|') {
                    NewRun();
                } else if (kind == 'r') {
                    EXPECT_FALSE(UIVaskRatePopup::ShowRatePopup());
                    EXPECT_FALSE(popup->IsEnabled());
                    EXPECT_EQ(TimeScale(), 1.0f);
                } else if (kind == 'L' || kind == 'R') {
                    EXPECT_TRUE(UIVaskRatePopup::ShowRatePopup());
                    EXPECT_TRUE(popup->GetObject().IsActiveSelf());
                    EXPECT_EQ(BarShown(popup->m_doYouLikeBar), kind == 'L');
                    EXPECT_EQ(BarShown(popup->m_rateBar), kind == 'R');
                    EXPECT_EQ(TimeScale(), 0.0f) << "the game is paused while the prompt is open";
                    world->Step();
                } else {
                    const std::size_t urls = UrlsOpened();
                    const char* button = kind == 'y' ? "YesButton" : kind == 'x' ? "ExitButton" : "RateButton";
                    ASSERT_TRUE(ClickButton(*popup, button));
                    EXPECT_FALSE(popup->IsEnabled());
                    EXPECT_FALSE(popup->GetObject().IsActiveSelf());
                    EXPECT_EQ(TimeScale(), 1.0f);
                    EXPECT_EQ(UrlsOpened(), urls + (kind == 'k' ? 1u : 0u));
                }
            }
        }
    }

    std::filesystem::path file;
    std::unique_ptr<engine::World> world;
    UIVaskRatePopup* popup = nullptr;
};

TEST_F(RatePromptRuns, CountingAcrossRuns) {
    const char* scripts[] = {
        // Fifth request opens the liking stage, five more the rating stage, which is recorded
        // at once: nothing opens again, even though it was only dismissed.
        "r4 L y r4 R y r12 | r12",
        // A lasting answer on the first stage.
        "r4 L x r12 | r12",
        "r4 L k r12 | r12",
        // A later run after the first stage counts from zero and goes straight to the rating stage.
        "r4 L | r4 R k | r12",
        "r4 L y r2 | r4 R",
        // The count itself does not survive a restart.
        "r3 | r4 L",
        "r4 | r4 L",
    };
    for (const char* script : scripts) {
        SCOPED_TRACE(script);
        std::filesystem::remove(file);
        Play(script);
    }
}

TEST_F(RatePromptRuns, AnswersAreStoredUnderBothKeys) {
    Play("r4 L x");
    const engine::Prefs& prefs = engine::Prefs::Of(*world);
    EXPECT_EQ(prefs.GetInt(UIVaskRatePopup::VASK_GAME_LIKE, 0), 1);
    EXPECT_EQ(prefs.GetInt(UIVaskRatePopup::VASK_GAME_RATED, 0), 1);
    NewRun();
    EXPECT_TRUE(popup->m_likeShown);
    EXPECT_TRUE(popup->m_rateShown);
    EXPECT_FALSE(BarShown(popup->m_doYouLikeBar));
    EXPECT_FALSE(BarShown(popup->m_rateBar));
}

TEST_F(RatePromptRuns, PromptNamesTheGameAndFadesInWhileTheClockStands) {
    Play("r4 L");
    EXPECT_EQ(popup->m_rateText->GetText(), "Do you like Vintrel ?");
    const double game_time = world->GetTime().GameTime();
    for (int i = 0; i < 60; ++i) world->Step();
    EXPECT_EQ(world->GetTime().GameTime(), game_time);
    EXPECT_GT(popup->TransitionFactor(), UIPage::BACK_KEY_FACTOR);
    EXPECT_GT(popup->m_canvasGroup->GetAlpha(), UIPage::BACK_KEY_FACTOR);
}

TEST_F(RatePromptRuns, WithoutThePageNothingOpens) {
    NewRun();
    world->Destroy(popup->GetObject());
    world->Step();
    EXPECT_EQ(UIVaskRatePopup::_i.Get(), nullptr);
    for (int i = 0; i < 6; ++i) EXPECT_FALSE(UIVaskRatePopup::ShowRatePopup());
}

}  // namespace toolkit_ui_test
