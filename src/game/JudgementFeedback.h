#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "src/game/PileEntity.h"

namespace engine {
class CanvasGroup;
class TextElement;
}  // namespace engine

namespace Tamprig {

class CombineEffect;

/// What makes a precise drive feel better than a safe one, on top of the judgement popup:
/// a chime per judgement (higher for better ones), a burst (Great adds one, Perfect the biggest,
/// with sparks), a vibration whose strength follows the judgement, and a streak of consecutive
/// Perfects shown beside the popup ("×3") with the chime rising per step.
///
/// - One per level run; the level controller reports each release that did not lose.
/// - The streak counts Perfects in a row within the run and is reset by any other judgement.
/// - The run's Perfect count is written on the win screen.
class JudgementFeedback : public engine::Component {
public:
    engine::Ref<CombineEffect> m_greatBurst;
    engine::Ref<CombineEffect> m_perfectBurst;
    /// Beside the Perfect popup while a streak of two or more is new.
    engine::Ref<engine::CanvasGroup> m_streak;
    engine::Ref<engine::TextElement> m_streakText;
    /// On the win screen.
    engine::Ref<engine::TextElement> m_perfectCountText;
    VINTREL_FIELDS(JudgementFeedback, m_greatBurst, m_perfectBurst, m_streak, m_streakText, m_perfectCountText)

    /// Seconds the streak label stays up, fading over the last half.
    static constexpr float STREAK_SECONDS = 1.0f;
    /// The streak chime stops rising here.
    static constexpr int TOP_STREAK_SOUND = 6;
    /// Vibration strengths of Good, Great and Perfect.
    static constexpr float GOOD_VIBRATION = 0.35f;
    static constexpr float GREAT_VIBRATION = 0.6f;
    static constexpr float PERFECT_VIBRATION = 1.0f;

    /// A drive judged `shown` on the pile at `at` (world units); Failed and Over only end the
    /// streak.
    void OnJudged(PileEntity::Result shown, const glm::vec3& at);
    int GetStreak() const { return m_streakCount; }
    int GetPerfectCount() const { return m_perfectCount; }

    /// The sound played for `shown` with a streak of `streak` (0 without one).
    static const char* SoundFor(PileEntity::Result shown, int streak);
    /// The streak label's text.
    static std::string StreakText(int streak);

protected:
    void OnCreate() override;
    void OnUpdate() override;

private:
    void ShowStreak();
    void SetStreak(int count);

    int m_streakCount = 0;
    int m_perfectCount = 0;
    double m_streakShownAt = -1;  // unscaled seconds; < 0 while hidden
};

}  // namespace Tamprig
