#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Result.h"

namespace engine {

class AudioOutput;
class World;

/// The world's sound output and its global pause.
///
/// Sources keep their own state against this device's clock, so what plays, loops and ends
/// is the same with a sound card, with the null output, or with no device at all.
/// The clock is the world's unscaled time, held while the output is paused.
class AudioDevice {
public:
    enum class Mode {
        /// Real-time runs (measured frames) open the system's output on first use; fixed-step
        /// runs (headless, tests) never open a device.
        Auto,
        /// Never opens a device.
        Silent,
        /// Opens the system's output on first use (the null output without sound hardware).
        System,
    };

    /// Opens the system's output: the output (never null), or why none opened.
    using Opener = std::function<Result<std::unique_ptr<AudioOutput>>()>;

    static AudioDevice& Of(World& world);
    AudioDevice();
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    /// Takes effect before the output is first asked for.
    void SetMode(Mode mode) { m_mode = mode; }
    /// The backend that opens the system's output (the app installs one); without one the system's
    /// output is the null output. Takes effect before the output is first asked for.
    void SetOpener(Opener opener) { m_opener = std::move(opener); }
    Mode GetMode() const { return m_mode; }
    /// The output, opened at the first call when the mode asks for one; nullptr when silent.
    AudioOutput* GetOutput();
    bool HasOutput() const { return m_output != nullptr; }

    /// The global pause: every source holds where it is and carries on from there when released.
    /// A source started while paused starts on release.
    void SetPaused(bool paused);
    bool IsPaused() const { return m_paused; }
    /// The application's pause (reported by the sources) holds the output too.
    void SetApplicationPaused(bool paused);
    /// Paused either way.
    bool IsHeld() const { return m_paused || m_applicationPaused; }

    /// Seconds of sound time.
    double Now() const;

private:
    void ApplyHold(bool wasHeld);
    double UnscaledNow() const;

    World* m_world = nullptr;  // the owner of this state
    Mode m_mode = Mode::Auto;
    Opener m_opener;
    bool m_opened = false;
    std::unique_ptr<AudioOutput> m_output;
    bool m_paused = false;
    bool m_applicationPaused = false;
    double m_heldSince = 0;
    double m_heldTotal = 0;
};

}  // namespace engine
