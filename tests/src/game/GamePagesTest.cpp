#include <algorithm>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "engine/audio/AudioDevice.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Button.h"
#include "src/audio/GameMusic.h"
#include "src/audio/VaskAudioManager.h"
#include "src/audio/VaskMusicSave.h"
#include "src/game/BackKeyHandler.h"
#include "src/game/LevelManager.h"
#include "src/game/QuitPrompt.h"
#include "src/game/UIHandler.h"
#include "src/game/UIPausePage.h"
#include "src/game/UISettingsPage.h"
#include "src/game/UserData.h"
#include "src/ui/UIHandler.h"
#include "src/ui/UIVaskMessageBox.h"
#include "tests/support/TestWorld.h"

namespace {

using Tamprig::UIPausePage;
using Tamprig::UISettingsPage;

/// The in-game scene of a played level on its home screen, with the shipped UI root.
class GamePagesTest : public ::testing::Test {
protected:
    static constexpr int LEVEL = 3;
    /// Frames that take a page past its fade-in, so it answers the back key.
    static constexpr int FADE_FRAMES = 60;

    GamePagesTest() {
        engine::Prefs::Of(*world).SetInt(Tamprig::UserData::LAST_LEVEL, LEVEL);
        if (!engine::SceneManager::Of(*world).LoadScene("IngameScene"))
            throw std::runtime_error(world.LogLines().empty() ? "IngameScene did not load" : world.LogLines().back());
        world.Step();
    }

    static engine::SceneObject& Hud() { return Tamprig::LevelManager::I->m_uiHandler->GetObject(); }
    template <class T>
    T& Page() {
        T* page = ::UIHandler::I()->GetMenu<T>();
        if (!page) throw std::runtime_error("the UI root has no such page");
        return *page;
    }
    engine::Button& ButtonOf(const UIPage& page, const std::string& name) {
        for (const auto& button : page.m_buttons)
            if (button && button->GetObject().GetName() == name) return *button;
        throw std::runtime_error(name + " is not on the page");
    }
    void Click(const UIPage& page, const std::string& name) {
        ButtonOf(page, name).Click();
        world.Step();
    }
    std::string StateOf(const engine::Ref<VaskText>& label) { return label ? label->GetText().value_or("") : "(none)"; }
    int Count(const std::string& event) {
        const auto events = world.Events();
        return static_cast<int>(std::count(events.begin(), events.end(), event));
    }
    bool MusicPlaying() {
        const auto* music = Vask::VaskAudioManager::instance->GetComponent<Tamprig::GameMusic>();
        return music && music->IsPlaying();
    }

    vintrel::test::TestWorld world{VINTREL_ASSETS};
};

TEST_F(GamePagesTest, TheHomeScreensSettingsButtonOpensTheSettingsPage) {
    engine::SceneObject* button = Hud().Find("Home/SettingsButton");
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->IsActiveInHierarchy()) << "shown on the home screen";
    ASSERT_TRUE(button->GetComponent<engine::Button>()->Click());
    world.Step();
    EXPECT_EQ(::UIHandler::I()->GetCurrMenu(), &Page<UISettingsPage>());
    EXPECT_TRUE(Page<UISettingsPage>().IsEnabled());
}

TEST_F(GamePagesTest, EachSwitchTakesEffectAtOnceAndIsStored) {
    UISettingsPage& page = Page<UISettingsPage>();
    UISettingsPage::Open();
    world.Step();
    for (const auto* label : {&page.m_soundState, &page.m_musicState, &page.m_vibrationState}) EXPECT_EQ(StateOf(*label), "ON");
    ASSERT_TRUE(MusicPlaying());

    Click(page, UISettingsPage::MUSIC_BUTTON);
    EXPECT_EQ(engine::Prefs::Of(*world).GetInt(Vask::VaskMusicSave::MUSIC_ON, -1), 0);
    EXPECT_EQ(StateOf(page.m_musicState), "OFF");
    EXPECT_FALSE(MusicPlaying());
    EXPECT_FALSE(engine::AudioDevice::Of(*world).IsPaused()) << "the music switch leaves the sounds alone";

    Click(page, UISettingsPage::SOUND_BUTTON);
    EXPECT_EQ(engine::Prefs::Of(*world).GetInt(Vask::VaskMusicSave::SOUND_ON, -1), 0);
    EXPECT_EQ(StateOf(page.m_soundState), "OFF");
    EXPECT_TRUE(engine::AudioDevice::Of(*world).IsPaused());

    const engine::SceneObject* hudMark = Hud().Find("VibrateButton/Off");
    ASSERT_NE(hudMark, nullptr);
    ASSERT_FALSE(hudMark->IsActiveSelf());
    Click(page, UISettingsPage::VIBRATION_BUTTON);
    EXPECT_EQ(engine::Prefs::Of(*world).GetInt(Tamprig::UserData::VASK_VIBRATE, -1), 0);
    EXPECT_EQ(StateOf(page.m_vibrationState), "OFF");
    EXPECT_TRUE(hudMark->IsActiveSelf()) << "the HUD's vibration button shows the same switch";

    Click(page, UISettingsPage::SOUND_BUTTON);
    EXPECT_FALSE(engine::AudioDevice::Of(*world).IsPaused());
    EXPECT_EQ(StateOf(page.m_soundState), "ON");
    EXPECT_FALSE(MusicPlaying()) << "sound back on, music still off";
}

TEST_F(GamePagesTest, SettingsCloseOnTheirButtonBesideTheCardAndOnTheBackKey) {
    UISettingsPage& page = Page<UISettingsPage>();
    for (const char* close : {UISettingsPage::CLOSE_BUTTON, UISettingsPage::DARK_PANEL, "back"}) {
        SCOPED_TRACE(close);
        UISettingsPage::Open();
        world.Step(FADE_FRAMES);
        ASSERT_TRUE(page.IsEnabled());
        if (std::string(close) == "back") world.Back();
        else ButtonOf(page, close).Click();
        world.Step();
        EXPECT_FALSE(page.IsEnabled());
        EXPECT_EQ(::UIHandler::I()->GetCurrMenu(), nullptr) << "off the page stack";
    }
}

// The scene's objects take their turn before the UI root's pages, which outlive the scene; a
// back key handler kept across loads after the root comes after them. Either way the page
// that closes itself on the key keeps it from the home screen.
TEST_F(GamePagesTest, APageThatClosesOnTheBackKeyKeepsItFromTheGame) {
    engine::SceneObject* sceneHandler = world->GetActiveScene().FindRoot("BackKey");
    ASSERT_NE(sceneHandler, nullptr);
    for (const bool pagesFirst : {false, true}) {
        SCOPED_TRACE(pagesFirst ? "the pages first" : "the back key first");
        if (pagesFirst) {
            auto& late = world->CreateObject("LateBackKey").AddComponent<Tamprig::BackKeyHandler>();
            late.m_levelManager.Reset(Tamprig::LevelManager::I);
            late.m_quitPrompt.Reset(sceneHandler->GetComponent<Tamprig::BackKeyHandler>()->m_quitPrompt.Get());
            world->KeepAcrossSceneLoads(late.GetObject());
            sceneHandler->SetActive(false);
        }
        const int asked = Count("quit_prompt");
        UISettingsPage::Open();
        world.Step(FADE_FRAMES);
        world.Back();
        world.Step(2);
        EXPECT_FALSE(Page<UISettingsPage>().IsEnabled());
        EXPECT_EQ(Count("quit_prompt"), asked) << "the key also reached the home screen";
        world.Back();
        world.Step();
        EXPECT_EQ(Count("quit_prompt"), asked + 1) << "the next one does";
        UIVaskMessageBox::instance->Enable(false);
        world.Step(FADE_FRAMES);
    }
}

TEST_F(GamePagesTest, PauseHoldsGameTimeUntilResumedByButtonOrBackKey) {
    UIPausePage& page = Page<UIPausePage>();
    for (const char* resume : {UIPausePage::RESUME_BUTTON, "back"}) {
        SCOPED_TRACE(resume);
        UIPausePage::Pause();
        const double pausedAt = world->GetTime().GameTime();
        world.Step(FADE_FRAMES);
        EXPECT_EQ(world->GetTime().GameTime(), pausedAt);
        ASSERT_GT(page.TransitionFactor(), UIPage::BACK_KEY_FACTOR) << "the page fades in on real time";
        UIPausePage::Pause();
        EXPECT_EQ(Count("pause"), Count("resume") + 1) << "a second pause while paused is nothing";

        if (std::string(resume) == "back") world.Back();
        else ButtonOf(page, resume).Click();
        world.Step(2);  // the key is read during the first
        EXPECT_FALSE(page.IsEnabled());
        EXPECT_FALSE(page.IsPausing());
        EXPECT_EQ(world->GetTime().TimeScale(), 1.0f);
        EXPECT_GT(world->GetTime().GameTime(), pausedAt);
        EXPECT_EQ(Count("pause"), Count("resume"));
    }
}

TEST_F(GamePagesTest, RestartFromThePausePlaysTheLevelAgainWithTheClockRunning) {
    UIPausePage& page = Page<UIPausePage>();
    UIPausePage::Pause();
    world.Step(FADE_FRAMES);
    const Tamprig::LevelManager* before = Tamprig::LevelManager::I;
    ButtonOf(page, UIPausePage::RESTART_BUTTON).Click();
    world.Step(2);
    EXPECT_EQ(Count("scene_reload"), 1);
    EXPECT_NE(Tamprig::LevelManager::I, before) << "a new run";
    EXPECT_FALSE(page.IsEnabled());
    EXPECT_EQ(world->GetTime().TimeScale(), 1.0f);
    EXPECT_EQ(engine::Prefs::Of(*world).GetInt(Tamprig::UserData::LAST_LEVEL, -1), LEVEL) << "the same level";
}

}  // namespace
