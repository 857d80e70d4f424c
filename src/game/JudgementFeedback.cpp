#include "src/game/JudgementFeedback.h"

#include <algorithm>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/device/Device.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/TextElement.h"
#include "src/audio/GameSounds.h"
#include "src/game/UserData.h"
#include "src/presentation/CombineEffect.h"

namespace Tamprig {

namespace {

using R = PileEntity::Result;

constexpr const char* STREAK_SOUNDS[] = {"Streak2", "Streak3", "Streak4", "Streak5", "Streak6"};

float VibrationFor(R shown) {
    switch (shown) {
        case R::Good: return JudgementFeedback::GOOD_VIBRATION;
        case R::Great: return JudgementFeedback::GREAT_VIBRATION;
        default: return JudgementFeedback::PERFECT_VIBRATION;
    }
}

}  // namespace

const char* JudgementFeedback::SoundFor(R shown, int streak) {
    if (shown == R::Good) return GameSounds::GOOD;
    if (shown == R::Great) return GameSounds::GREAT;
    if (streak < 2) return GameSounds::PERFECT;
    return STREAK_SOUNDS[std::min(streak, TOP_STREAK_SOUND) - 2];
}

std::string JudgementFeedback::StreakText(int streak) { return "\u00D7" + std::to_string(streak); }

void JudgementFeedback::OnCreate() {
    if (m_streak) m_streak->GetObject().SetActive(false);
    if (m_perfectCountText) m_perfectCountText->SetText("");
}

void JudgementFeedback::OnJudged(R shown, const glm::vec3& at) {
    if (shown != R::Good && shown != R::Great && shown != R::Perfect) {
        SetStreak(0);
        return;
    }
    if (shown == R::Perfect) {
        ++m_perfectCount;
        SetStreak(m_streakCount + 1);
        if (m_perfectCountText) m_perfectCountText->SetText("Perfect \u00D7" + std::to_string(m_perfectCount));
    } else {
        SetStreak(0);
    }
    GameSounds::Play(SoundFor(shown, m_streakCount));
    CombineEffect* burst = shown == R::Perfect ? m_perfectBurst.Get() : shown == R::Great ? m_greatBurst.Get() : nullptr;
    if (burst) {
        burst->Stop(true);
        burst->Play(at, nullptr);
    }
    if (UserData::IsVibrateOn()) engine::Device::Of(GetWorld()).Vibrate(VibrationFor(shown));
    if (m_streakCount >= 2) ShowStreak();
}

void JudgementFeedback::SetStreak(int count) {
    if (count == m_streakCount) return;
    m_streakCount = count;
    GetWorld().TraceEvent("streak", {{"count", count}});
}

void JudgementFeedback::ShowStreak() {
    if (m_streakText) m_streakText->SetText(StreakText(m_streakCount));
    if (!m_streak) return;
    m_streak->GetObject().SetActive(true);
    m_streak->SetAlpha(1.0f);
    m_streakShownAt = GetWorld().GetTime().UnscaledTime();
}

void JudgementFeedback::OnUpdate() {
    if (m_streakShownAt < 0 || !m_streak) return;
    const double age = GetWorld().GetTime().UnscaledTime() - m_streakShownAt;
    const float half = STREAK_SECONDS * 0.5f;
    m_streak->SetAlpha(std::clamp(static_cast<float>((STREAK_SECONDS - age) / half), 0.0f, 1.0f));
    if (age >= STREAK_SECONDS) {
        m_streak->GetObject().SetActive(false);
        m_streakShownAt = -1;
    }
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::JudgementFeedback)
