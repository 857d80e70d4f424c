#include <algorithm>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "src/audio/GameMusic.h"
#include "src/audio/GameSounds.h"
#include "src/audio/VaskAudioManager.h"
#include "src/audio/VaskMusicSave.h"
#include "src/game/TamprigHandler.h"
#include "src/game/UIHandler.h"
#include "tests/support/TestWorld.h"

namespace {

using Tamprig::GameSounds;
using ::testing::HasSubstr;
using Vask::VaskAudioManager;

const char* const NAMES[] = {GameSounds::CLICK, GameSounds::BUTTON_CLICK, GameSounds::WORK,         GameSounds::THUD,
                             GameSounds::CRACK, GameSounds::WIN,          Tamprig::GameMusic::MUSIC};

const Vask::SoundDesc* Find(const char* name) {
    for (const auto& desc : VaskAudioManager::instance->sounds)
        if (desc.name == name) return &desc;
    return nullptr;
}

bool Playing(const char* name) {
    const Vask::SoundDesc* desc = Find(name);
    return desc && desc->source && desc->source->IsPlaying();
}

TEST(GameSounds, InstallMakesOneManagerWithTheGamesTable) {
    vintrel::test::TestWorld world(VINTREL_ASSETS);
    VaskAudioManager* manager = GameSounds::Install(*world);
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(GameSounds::Install(*world), manager);
    for (const char* name : NAMES) {
        SCOPED_TRACE(name);
        const Vask::SoundDesc* desc = Find(name);
        ASSERT_NE(desc, nullptr);
        ASSERT_NE(desc->clip, nullptr) << "the build makes assets/Sounds";
        EXPECT_GT(desc->clip->GetLength(), 0.0);
    }
    EXPECT_TRUE(world.LogLines().empty()) << world.LogLines().front();
}

TEST(GameSounds, MissingSoundsAreNamedInOneMessageAndStaySilent) {
    vintrel::test::TestWorld world;  // the test assets have no sounds
    GameSounds::Install(*world);
    ASSERT_EQ(world.LogLines().size(), 1u);
    for (const char* file : {"Sounds/Click", "Sounds/ButtonClick", "Sounds/Work", "Sounds/Win"})
        EXPECT_THAT(world.LogLines()[0], HasSubstr(file));
    world.Step();
    GameSounds::Play(GameSounds::THUD);
    EXPECT_FALSE(Playing(GameSounds::THUD));
}

class GameSoundMoments : public ::testing::Test {
protected:
    explicit GameSoundMoments(int soundOn = 1) {
        engine::Prefs::Of(*world).SetInt(Vask::VaskMusicSave::SOUND_ON, soundOn);
        GameSounds::Install(*world);
        world.Step();  // the pool fills on the manager's first frame
    }
    // The HUD with its play button wired up.
    engine::Button& MakeHud() {
        engine::SceneObject& hud = world->CreateObject("HUD");
        hud.SetActive(false);
        auto& ui = hud.AddComponent<Tamprig::UIHandler>();
        auto& button = world->CreateObject("PlayButton", &hud).AddComponent<engine::Button>();
        ui.m_playButton.Reset(&button);
        hud.SetActive(true);
        m_hud = &ui;
        return button;
    }

    vintrel::test::TestWorld world{VINTREL_ASSETS};
    Tamprig::UIHandler* m_hud = nullptr;
};

TEST_F(GameSoundMoments, HudButtonsClickAndTheWinScreenPlaysItsJingle) {
    MakeHud().Click();
    EXPECT_TRUE(Playing(GameSounds::CLICK));
    m_hud->ShowWinUI();
    EXPECT_TRUE(Playing(GameSounds::WIN));
}

TEST_F(GameSoundMoments, MachineLoopsOnceWhileItWorks) {
    auto& machine = world->CreateObject("Machine").AddComponent<Tamprig::TamprigHandler>();
    for (int frame = 0; frame < 3; ++frame) machine.PlayAnim();
    EXPECT_TRUE(GameSounds::IsWorking());
    EXPECT_EQ(VaskAudioManager::instance->m_loopAudios.size(), 1u) << "one loop however long the hold";
    EXPECT_TRUE(Playing(GameSounds::WORK));
    EXPECT_TRUE(Find(GameSounds::WORK)->source->GetLoop());
    world.Step(120);
    EXPECT_TRUE(Playing(GameSounds::WORK));
    machine.StopAnim();
    EXPECT_FALSE(GameSounds::IsWorking());
    EXPECT_FALSE(Playing(GameSounds::WORK));
}

TEST_F(GameSoundMoments, MusicLoopsOnASourceOfItsOwnThroughEveryOtherSound) {
    const char* music = Tamprig::GameMusic::MUSIC;
    ASSERT_TRUE(Playing(music)) << "the music starts on the manager's first frame";
    const engine::AudioSource* source = Find(music)->source.Get();
    EXPECT_TRUE(source->GetLoop());
    for (const auto& pooled : VaskAudioManager::instance->m_audioSources) EXPECT_NE(pooled.Get(), source);
    // Two plays on every pool source.
    for (int i = 0; i < 2 * VaskAudioManager::AUDIO_SOURCE_COUNT; ++i) GameSounds::Play(GameSounds::THUD);
    world.Step(600);
    EXPECT_TRUE(Playing(music)) << "the other sounds cut the loop";
    EXPECT_EQ(Find(music)->source.Get(), source);
}

TEST_F(GameSoundMoments, MusicFollowsEachSwitchFromTheNextFrame) {
    const char* music = Tamprig::GameMusic::MUSIC;
    for (void (*toggle)() : {&Vask::VaskMusicSave::ToggleMusic, &Vask::VaskMusicSave::ToggleSound}) {
        ASSERT_TRUE(Playing(music));
        toggle();
        world.Step();
        EXPECT_FALSE(Playing(music));
        toggle();
        world.Step();
        EXPECT_TRUE(Playing(music)) << "back on with its switch";
    }
    const auto events = world.Events();
    EXPECT_EQ(std::count(events.begin(), events.end(), "music"), 5) << "started once, then stopped and started twice";
}

TEST(GameMusic, StaysSilentWhenTheStoredMusicSwitchIsOff) {
    vintrel::test::TestWorld world(VINTREL_ASSETS);
    engine::Prefs::Of(*world).SetInt(Vask::VaskMusicSave::MUSIC_ON, 0);
    GameSounds::Install(*world);
    world.Step(30);
    EXPECT_FALSE(Playing(Tamprig::GameMusic::MUSIC));
    Vask::VaskMusicSave::ToggleMusic();
    world.Step();
    EXPECT_TRUE(Playing(Tamprig::GameMusic::MUSIC));
    EXPECT_EQ(engine::Prefs::Of(*world).GetInt(Vask::VaskMusicSave::MUSIC_ON, -1), 1);
}

class GameSoundsSwitchedOff : public GameSoundMoments {
protected:
    GameSoundsSwitchedOff() : GameSoundMoments(0) {}
};

TEST_F(GameSoundsSwitchedOff, NothingPlays) {
    EXPECT_FALSE(Vask::VaskMusicSave::SoundIsOn()) << "the stored switch is read at install";
    MakeHud().Click();
    m_hud->ShowWinUI();
    for (const char* name : {GameSounds::THUD, GameSounds::CRACK}) GameSounds::Play(name);
    GameSounds::SetWorking(true);
    for (const char* name : NAMES) EXPECT_FALSE(Playing(name)) << name;
    EXPECT_EQ(VaskAudioManager::instance->m_audioSourceIndex, 0);
}

}  // namespace
