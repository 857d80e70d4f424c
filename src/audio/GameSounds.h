#pragma once

#include <string>

namespace engine {
class World;
}

namespace Vask {
class VaskAudioManager;
}

namespace Tamprig {

/// The game's sound table and the moments it plays, all through the toolkit's audio
/// manager and so all gated by the sound switch.
class GameSounds {
public:
    // Names in the manager's table.
    static constexpr const char* CLICK = "Click";         // the page buttons (VaskSoundManager)
    static constexpr const char* BUTTON_CLICK = "click";  // VaskAudioManager::ButtonClicked
    static constexpr const char* WORK = "Work";           // the machine at work, looped
    static constexpr const char* THUD = "Thud";           // a good drive
    static constexpr const char* CRACK = "Crack";         // a failed or over-driven pile
    static constexpr const char* WIN = "Win";             // the win screen
    static constexpr const char* GOOD = "Good";           // the judgements' chimes, rising
    static constexpr const char* GREAT = "Great";
    static constexpr const char* PERFECT = "Perfect";  // then "Streak2" ... "Streak6"

    /// The audio manager; when no scene provides one, one is made with the game's table (clips
    /// "Sounds/<file>") and the background music beside it, and the stored sound switches are
    /// read. A missing sound is reported once for all, and stays silent.
    static Vask::VaskAudioManager* Install(engine::World& world);

    /// One play of a table sound.
    static void Play(const char* name);
    /// Starts or stops the machine's working loop; repeated calls keep one loop.
    static void SetWorking(bool working);
    static bool IsWorking();
};

}  // namespace Tamprig
