#include "engine/device/Device.h"
#include "src/game/UserData.h"

#include <gtest/gtest.h>

#include "tests/support/TestWorld.h"

namespace {

using Tamprig::UserData;

class UserDataTest : public ::testing::Test {
protected:
    vintrel::test::TestWorld world;
    engine::Prefs& prefs = engine::Prefs::Of(*world);
    int Vibrations() { return engine::Device::Of(*world).VibrationCount(); }
};

TEST_F(UserDataTest, FreshInstallPlaysTheTutorialWithVibrationOn) {
    EXPECT_EQ(UserData::GetLastLevel(), 0);
    EXPECT_EQ(UserData::GetCurrLevelID(), "Level-0");
    EXPECT_TRUE(UserData::IsVibrateOn());
    UserData::Vibrate();
    EXPECT_EQ(Vibrations(), 1);
}

TEST_F(UserDataTest, LevelNumberIsStoredUnderLastLevelAndGrowsByOne) {
    UserData::SetLastLevel(11);
    EXPECT_EQ(prefs.GetInt("LAST_LEVEL", -1), 11);
    UserData::NextLevel();
    EXPECT_EQ(prefs.GetInt("LAST_LEVEL", -1), 12);
    EXPECT_EQ(UserData::GetLastLevel(), 12);
    EXPECT_EQ(UserData::GetCurrLevelID(), "Level-12");
    prefs.SetInt("LAST_LEVEL", 60);  // ids past the last asset are not wrapped here
    EXPECT_EQ(UserData::GetCurrLevelID(), "Level-60");
}

TEST_F(UserDataTest, SwitchingVibrationStoresTheNewStateAndBuzzesOnlyWhenTurnedOn) {
    struct Case {
        const char* name;
        int stored;  // -1: no value yet
        int after;
        int vibrations;
    };
    for (const Case c : {Case{"fresh", -1, 0, 0}, Case{"on", 1, 0, 0}, Case{"off", 0, 1, 1}, Case{"odd value", 7, 1, 1}}) {
        prefs.DeleteAll();
        if (c.stored >= 0) prefs.SetInt("VASK_VIBRATE", c.stored);
        const int before = Vibrations();
        UserData::SwitchVibrate();
        EXPECT_EQ(prefs.GetInt("VASK_VIBRATE", -1), c.after) << c.name;
        EXPECT_EQ(UserData::IsVibrateOn(), c.after == 1) << c.name;
        EXPECT_EQ(Vibrations() - before, c.vibrations) << c.name;
    }
}

TEST_F(UserDataTest, VibrateIsSilentUnlessTheSwitchReadsExactlyOne) {
    for (const int stored : {0, 2, -1}) {
        prefs.SetInt("VASK_VIBRATE", stored);
        EXPECT_FALSE(UserData::IsVibrateOn()) << stored;
        UserData::Vibrate();
    }
    EXPECT_EQ(Vibrations(), 0);
}

}  // namespace
