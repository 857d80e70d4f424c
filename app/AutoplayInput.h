#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string_view>
#include <vector>

#include "engine/input/InputSource.h"

namespace Tamprig {
class PileEntity;
}

namespace vintrel {

/// A bot that plays the level run through the pointer, like a finger: it presses once the
/// machine can start, holds while the pile sinks and lets go in the middle of the band it
/// wants (or holds through for Over). It reads the running level controller each frame.
class AutoplayInput : public engine::InputSource {
public:
    enum class Mode { Good, Great, Perfect, Fail, Over, Random };
    /// "good", "great", "perfect", "fail", "over", "random".
    static std::optional<Mode> ParseMode(std::string_view text);

    AutoplayInput(Mode mode, std::uint64_t seed);

    /// Whether the bot answers a revive offer with "No thanks" once it has been up for
    /// REVIVE_DECLINE_FRAMES (on by default; off when a script answers it instead).
    void SetDeclinesRevive(bool declines) { m_declinesRevive = declines; }
    static constexpr std::int64_t REVIVE_DECLINE_FRAMES = 60;
    static constexpr std::string_view REVIVE_DECLINE_BUTTON = "NoThanksButton";
    /// With revive offers declined, the promotion page is closed the same way once it has
    /// been up for as long.
    static constexpr std::string_view PROMOTION_CLOSE_BUTTON = "ExitButton";

    void Poll(std::int64_t frame, std::vector<engine::InputEvent>& out) override;

    /// Forgets the last run (before another level is loaded).
    void Reset() {
        m_pile = nullptr;
        m_framesOnResult = -1;
        m_framesOnOffer = 0;
        m_framesOnPromotion = 0;
    }
    /// Frames the win or lose screen has been up, or -1 while the run goes on.
    std::int64_t FramesOnResult() const { return m_framesOnResult; }

    /// Where the bot presses: clear of the HUD's buttons.
    static constexpr float PRESS_X = 270.0f;
    static constexpr float PRESS_Y = 400.0f;

private:
    enum class Band { Failed, Good, Great, Perfect };
    Band PickBand();
    /// The depth of the holder at the middle of `band`, from the pile's markers.
    static float TargetDepth(const Tamprig::PileEntity& pile, Band band);
    static float Depth(const Tamprig::PileEntity& pile);

    Mode m_mode;
    std::mt19937_64 m_random;
    bool m_held = false;
    const Tamprig::PileEntity* m_pile = nullptr;
    float m_target = 0.0f;
    float m_lastDepth = -1.0f;
    std::int64_t m_framesOnResult = -1;
    bool m_declinesRevive = true;
    std::int64_t m_framesOnOffer = 0;
    std::int64_t m_framesOnPromotion = 0;
};

}  // namespace vintrel
