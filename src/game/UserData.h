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
    /// Stored level numbers lie in 0..MAX_LEVEL; a stored value outside reads as 0 (reported
    /// once) and the level number never grows past it.
    static constexpr int MAX_LEVEL = 1'000'000;
    /// A missing level N is played as N % REPLACEMENT_COUNT + REPLACEMENT_FIRST: the levels
    /// REPLACEMENT_FIRST.. stand in for every id past the shipped ones.
    static constexpr int REPLACEMENT_FIRST = 25;
    static constexpr int REPLACEMENT_COUNT = 25;
    /// The level id text sent to analytics.
    static constexpr const char* LEVEL_PREFIX = "Level-{0}";

    static int GetLastLevel();
    /// A value outside 0..MAX_LEVEL is refused (reported, nothing stored).
    static void SetLastLevel(int lvl);
    static void NextLevel();
    /// The level played in place of a missing level `id` (itself for a missing replacement).
    static constexpr int ReplacementOf(int id) { return id % REPLACEMENT_COUNT + REPLACEMENT_FIRST; }
    static std::string GetCurrLevelID();
    static bool IsVibrateOn();
    /// Flips the switch; turning it on vibrates once as feedback.
    static void SwitchVibrate();
    static void Vibrate();
};

}  // namespace Tamprig
