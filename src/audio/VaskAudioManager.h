#pragma once

#include <random>
#include <string>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/audio/SoundDesc.h"

namespace Vask {

/// Plays the named sounds of its table through a pool of audio sources used in turn, with
/// per-sound volume and pitch variation, delays, loops, random variants of a name and a
/// global volume factor. One manager per process: the first one created survives scene
/// loads, later ones destroy their object.
///
/// The operations are static and do nothing without a manager, or while the sound switch
/// (VaskMusicSave) is off; the Stop operations work with the switch off too.
class VaskAudioManager : public engine::Component {
public:
    static constexpr int AUDIO_SOURCE_COUNT = 10;

    static VaskAudioManager* instance;

    std::vector<SoundDesc> sounds;
    /// The pool, filled on the first frame.
    std::vector<engine::Ref<engine::AudioSource>> m_audioSources;
    /// Entries of `sounds` (by index) started with looping; a sound looped twice is here twice.
    std::vector<std::size_t> m_loopAudios;
    /// Entries of `sounds` (by index) started through PlayAndSave, until they stop playing.
    std::vector<std::size_t> m_playingAudios;
    /// Plays so far; chooses the next pool source.
    int m_audioSourceIndex = 0;
    /// Draws the plays' variations; apart from the world's, so sounds never change a seeded run.
    std::mt19937 m_random{0x5eedu};
    VINTREL_FIELDS(VaskAudioManager, sounds)

    /// Global factor on every play's volume; 1 at the start of a run.
    static float VolumeFactor();
    static void SetVolumeFactor(float factor);

    static void Play(const std::string& sound, float factor = 1.0f, float delay = 0.0f, bool loop = false);
    /// Plays `sound` followed by a variant number 1..count written with at least two digits.
    static void PlayRandom(const std::string& sound, int count, float factor = 1.0f, float delay = 0.0f, bool loop = false);
    /// As Play, and keeps the sound in m_playingAudios until it stops.
    static void PlayAndSave(const std::string& sound, float factor = 1.0f, float delay = 0.0f, bool loop = false);
    /// Stops the first looping entry named `s`.
    static void StopLoopSound(const std::string& s);
    /// Stops the first entry named `s` (or containing it), looking in m_playingAudios first.
    static void StopSound(const std::string& s, bool isContains = false);
    /// Stops every looping entry.
    static void StopAllSounds();
    /// The toolkit's click ("click").
    static void ButtonClicked();
    /// `sound` followed by a number 1..count, without leading zeros. Plays nothing.
    static std::string Random(const std::string& sound, int count);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    struct State {
        float m_volumeFactor = 1.0f;
    };
    static State& GetState();
    static bool CanPlay();
    /// The index of the entry started, or -1.
    int PlayOne(const std::string& sound, float factor, float delay, bool loop);
    void StopEntry(std::size_t index);
    int Find(const std::string& name) const;

    // A later manager: its object is on its way out and it must not take over.
    bool m_isDuplicate = false;
};

}  // namespace Vask
