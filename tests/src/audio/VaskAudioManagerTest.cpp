#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "src/audio/VaskAudioManager.h"
#include "src/audio/VaskMusicSave.h"
#include "src/audio/VaskSoundManager.h"
#include "tests/support/TestWorld.h"

namespace {

using Vask::VaskAudioManager;
using Vask::VaskMusicSave;

// A second of silence at 8 kHz.
engine::AudioClipPtr Clip() {
    return std::make_shared<engine::AudioClip>("clip", 1, 8000, 8, std::vector<std::uint8_t>(8000, 128));
}

class VaskAudioManagerTest : public ::testing::Test {
protected:
    explicit VaskAudioManagerTest(std::vector<std::string> names = {"a", "b", "loop", "xloop", "Click", "click", "step01",
                                                                    "step02", "step03", "step1"}) {
        manager = &world->CreateObject("Audio").AddComponent<VaskAudioManager>();
        for (const std::string& name : names) {
            Vask::SoundDesc desc;
            desc.name = name;
            desc.clip = Clip();
            manager->sounds.push_back(desc);
        }
    }
    Vask::SoundDesc& Desc(const std::string& name) {
        for (auto& desc : manager->sounds)
            if (desc.name == name) return desc;
        throw std::out_of_range(name);
    }
    engine::AudioSource* SourceOf(const std::string& name) { return Desc(name).source.Get(); }
    bool Playing(const std::string& name) { return SourceOf(name) && SourceOf(name)->IsPlaying(); }
    // Wipes which source each sound last played on.
    void Forget() {
        for (auto& desc : manager->sounds) desc.source.Reset();
    }

    vintrel::test::TestWorld world;
    VaskAudioManager* manager;
};

TEST_F(VaskAudioManagerTest, PoolFillsOnTheFirstFrameAndIsUsedInTurn) {
    ASSERT_EQ(VaskAudioManager::instance, manager);
    VaskAudioManager::Play("a");
    EXPECT_EQ(SourceOf("a"), nullptr) << "before the first frame there is no pool";

    world.Step();
    ASSERT_EQ(manager->m_audioSources.size(), 10u);
    for (const auto& source : manager->m_audioSources) EXPECT_FALSE(source->IsPlaying());
    manager->m_audioSourceIndex = 0;
    for (int i = 0; i < 11; ++i) {
        VaskAudioManager::Play("a");
        EXPECT_EQ(SourceOf("a"), manager->m_audioSources[static_cast<std::size_t>(i % 10)].Get()) << "play " << i;
    }
    EXPECT_TRUE(Playing("a"));
    VaskAudioManager::Play("unknown");
    EXPECT_EQ(manager->m_audioSourceIndex, 11) << "an unknown name takes no source";
}

TEST_F(VaskAudioManagerTest, PlaySetsVolumePitchLoopAndDelayOnTheSource) {
    world.Step();
    Desc("a").volume = 0.8f;
    Desc("a").pitch = 1.5f;
    VaskAudioManager::SetVolumeFactor(0.5f);
    VaskAudioManager::Play("a", 0.5f, 0.25f, true);
    engine::AudioSource* source = SourceOf("a");
    ASSERT_NE(source, nullptr);
    EXPECT_FLOAT_EQ(source->GetVolume(), 0.2f);
    EXPECT_FLOAT_EQ(source->GetPitch(), 1.5f);
    EXPECT_TRUE(source->GetLoop());
    EXPECT_EQ(source->GetClip(), Desc("a").clip);
    world.Step(6);
    EXPECT_EQ(source->GetTime(), 0.0) << "still waiting for its delay";
    world.Step(12);
    EXPECT_GT(source->GetTime(), 0.0);
    EXPECT_EQ(manager->m_loopAudios.size(), 1u);

    // Variation stays inside its bounds.
    Desc("b").volume = 0.5f;
    Desc("b").volumeVariance = 0.4f;
    Desc("b").pitchVariance = 1.0f;
    VaskAudioManager::SetVolumeFactor(1.0f);
    for (int i = 0; i < 50; ++i) {
        VaskAudioManager::Play("b");
        EXPECT_GE(SourceOf("b")->GetVolume(), 0.5f * 0.8f - 1e-6f);
        EXPECT_LE(SourceOf("b")->GetVolume(), 0.5f * 1.2f + 1e-6f);
        EXPECT_GE(SourceOf("b")->GetPitch(), 0.5f - 1e-6f);
        EXPECT_LE(SourceOf("b")->GetPitch(), 1.5f + 1e-6f);
    }
}

TEST_F(VaskAudioManagerTest, ZeroFactorSilencesItsSourceForLaterPlays) {
    world.Step();
    VaskAudioManager::Play("a", 0.0f);
    engine::AudioSource* first = SourceOf("a");
    EXPECT_EQ(first->GetVolume(), 0.0f);
    world.Step(70);  // past the end of the clip
    for (int i = 0; i < 9; ++i) VaskAudioManager::Play("b");
    EXPECT_TRUE(Playing("b"));
    VaskAudioManager::Play("a");
    EXPECT_EQ(SourceOf("a"), first) << "the eleventh play lands on the first source again";
    EXPECT_FALSE(first->IsPlaying()) << "a source left at volume 0 skips the play";
}

TEST_F(VaskAudioManagerTest, PlayRandomPicksATwoDigitVariant) {
    world.Step();
    std::set<std::string> heard;
    for (int i = 0; i < 60; ++i) {
        Forget();
        VaskAudioManager::PlayRandom("step", 3);
        for (const auto& desc : manager->sounds)
            if (desc.source) heard.insert(desc.name);
    }
    EXPECT_EQ(heard, (std::set<std::string>{"step01", "step02", "step03"}));
    EXPECT_THROW(VaskAudioManager::PlayRandom("step", 0), std::invalid_argument);

    std::set<std::string> drawn;
    for (int i = 0; i < 60; ++i) drawn.insert(VaskAudioManager::Random("s", 3));
    EXPECT_EQ(drawn, (std::set<std::string>{"s1", "s2", "s3"}));
}

TEST_F(VaskAudioManagerTest, StopsFindTheirEntriesInOrder) {
    world.Step();
    VaskAudioManager::Play("loop", 1, 0, true);
    VaskAudioManager::PlayAndSave("xloop", 1, 0, true);
    VaskAudioManager::PlayAndSave("xloop", 1, 0, true);
    ASSERT_EQ(manager->m_playingAudios.size(), 1u) << "saved once";
    ASSERT_EQ(manager->m_loopAudios.size(), 3u) << "looped three times";

    VaskAudioManager::StopSound("loop", true);
    EXPECT_FALSE(Playing("xloop")) << "the saved list is searched first";
    EXPECT_TRUE(Playing("loop"));
    EXPECT_TRUE(manager->m_playingAudios.empty());
    EXPECT_EQ(manager->m_loopAudios.size(), 3u);

    VaskAudioManager::StopSound("loop", true);
    EXPECT_FALSE(Playing("loop")) << "then the looping list, first match only";
    EXPECT_EQ(manager->m_loopAudios.size(), 2u);

    VaskAudioManager::Play("loop", 1, 0, true);
    VaskAudioManager::PlayAndSave("b");
    VaskAudioManager::StopLoopSound("xloop");
    EXPECT_EQ(manager->m_loopAudios.size(), 2u);
    VaskAudioManager::StopAllSounds();
    EXPECT_TRUE(manager->m_loopAudios.empty());
    EXPECT_FALSE(Playing("loop"));
    EXPECT_TRUE(Playing("b")) << "StopAllSounds leaves the saved sounds";
    EXPECT_EQ(manager->m_playingAudios.size(), 1u);

    world.Step(70);  // "b" ends after a second
    EXPECT_TRUE(manager->m_playingAudios.empty()) << "finished sounds leave the saved list";
}

TEST_F(VaskAudioManagerTest, SoundSwitchGatesPlaysButNotStops) {
    world.Step();
    VaskAudioManager::Play("loop", 1, 0, true);
    VaskMusicSave::ToggleSound();
    ASSERT_FALSE(VaskMusicSave::SoundIsOn());
    EXPECT_TRUE(engine::AudioDevice::Of(*world).IsPaused()) << "the output is held while sound is off";

    const int plays = manager->m_audioSourceIndex;
    VaskAudioManager::Play("a");
    VaskAudioManager::PlayAndSave("b");
    VaskAudioManager::PlayRandom("step", 3);
    VaskAudioManager::ButtonClicked();
    Vask::VaskSoundManager::Click();
    EXPECT_EQ(manager->m_audioSourceIndex, plays) << "nothing plays with sound off";

    VaskAudioManager::StopLoopSound("loop");
    EXPECT_FALSE(Playing("loop"));
    EXPECT_TRUE(manager->m_loopAudios.empty());
}

TEST_F(VaskAudioManagerTest, TheTwoClicksAreDifferentSounds) {
    world.Step();
    VaskAudioManager::ButtonClicked();
    EXPECT_TRUE(Playing("click"));
    EXPECT_FALSE(Playing("Click"));
    Vask::VaskSoundManager::Click();
    EXPECT_TRUE(Playing("Click"));
}

TEST_F(VaskAudioManagerTest, OneManagerSurvivesAndClearsItselfWhenDestroyed) {
    world.Step();
    EXPECT_EQ(manager->GetObject().GetScene(), &world->GetPersistentScene()) << "kept across scene loads";

    const engine::Ref<engine::SceneObject> second(&world->CreateObject("Second"));
    second->AddComponent<VaskAudioManager>();
    world.Step();
    EXPECT_FALSE(second) << "a later manager destroys its own object";
    EXPECT_EQ(VaskAudioManager::instance, manager);

    world->DestroyImmediate(manager->GetObject());
    EXPECT_EQ(VaskAudioManager::instance, nullptr);
    VaskAudioManager::Play("a");  // no manager: nothing happens
}

TEST(VaskMusicSave, SwitchesComeFromTheStoreAndTogglingTwiceRestoresThem) {
    struct Case {
        const char* name;
        int storedSound;  // -1: absent
        int storedMusic;
        bool sound;
        bool music;
    };
    const Case cases[] = {
        {"absent means on", -1, -1, true, true},
        {"stored off", 0, 0, false, false},
        {"anything but 1 is off", 2, 1, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vintrel::test::TestWorld world;
        auto& prefs = engine::Prefs::Of(*world);
        if (c.storedSound >= 0) prefs.SetInt(VaskMusicSave::SOUND_ON, c.storedSound);
        if (c.storedMusic >= 0) prefs.SetInt(VaskMusicSave::MUSIC_ON, c.storedMusic);
        VaskMusicSave::Init();
        EXPECT_EQ(VaskMusicSave::SoundIsOn(), c.sound);
        EXPECT_EQ(VaskMusicSave::MusicIsOn(), c.music);
        auto& device = engine::AudioDevice::Of(*world);
        EXPECT_EQ(device.IsPaused(), !c.sound);

        VaskMusicSave::ToggleSound();
        EXPECT_EQ(VaskMusicSave::SoundIsOn(), !c.sound);
        EXPECT_EQ(prefs.GetInt(VaskMusicSave::SOUND_ON, -1), c.sound ? 0 : 1);
        EXPECT_EQ(device.IsPaused(), c.sound);
        VaskMusicSave::ToggleSound();
        EXPECT_EQ(prefs.GetInt(VaskMusicSave::SOUND_ON, -1), c.sound ? 1 : 0);
        EXPECT_EQ(device.IsPaused(), !c.sound);

        VaskMusicSave::ToggleMusic();
        EXPECT_EQ(VaskMusicSave::MusicIsOn(), !c.music);
        EXPECT_EQ(prefs.GetInt(VaskMusicSave::MUSIC_ON, -1), c.music ? 0 : 1);
        EXPECT_EQ(device.IsPaused(), !c.sound) << "the music switch leaves the output alone";
    }
}

}  // namespace
