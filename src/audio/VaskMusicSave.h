#pragma once

namespace Vask {

/// The player's sound and music switches, kept in the preferences store (1 on, 0 off, absent
/// on). The sound switch gates every sound of the toolkit and holds the engine's audio
/// output while off; the music switch governs the game's background music (GameMusic).
///
/// The switches are process-wide for the game; they live in the current world, so each run
/// and each test starts with both on.
class VaskMusicSave {
public:
    static constexpr const char* SOUND_ON = "SOUND_ON";
    static constexpr const char* MUSIC_ON = "MUSIC_ON";

    static bool& SoundIsOn();
    static bool& MusicIsOn();

    /// Reads both switches and pauses or resumes the audio output to match the sound switch.
    static void Init();
    static void ToggleSound();
    static void ToggleMusic();

private:
    struct State {
        bool SoundIsOn = true;
        bool MusicIsOn = true;
    };
    static State& GetState();
    static void ApplySoundSwitch();
};

}  // namespace Vask
