#pragma once

#include <string>

namespace Tamprig {

/// The player's progress between launches: the level to play next and the vibration switch,
/// both integers in the preferences store, written at once on every change.
class UserData {
public:
    UserData() = delete;

    /// 1 on, anything else off; missing means on.
    static constexpr const char* VASK_VIBRATE = "VASK_VIBRATE";
    /// The next level to play, 0-based (0 is the tutorial); missing means 0.
    static constexpr const char* LAST_LEVEL = "LAST_LEVEL";
    /// The level id text sent to analytics.
    static constexpr const char* LEVEL_PREFIX = "Level-{0}";

    static int GetLastLevel();
    static void SetLastLevel(int lvl);
    static void NextLevel();
    static std::string GetCurrLevelID();
    static bool IsVibrateOn();
    /// Flips the switch; turning it on vibrates once as feedback.
    static void SwitchVibrate();
    static void Vibrate();
};

}  // namespace Tamprig
