#include "app/AutoplayInput.h"

#include <algorithm>
#include <array>

#include "src/crosspromo/UIVaskCrossPromotion.h"
#include "src/game/LevelEntity.h"
#include "src/game/LevelManager.h"
#include "src/game/PileEntity.h"
#include "src/game/TamprigHandler.h"
#include "src/game/UIHandler.h"

namespace vintrel {

using Tamprig::LevelManager;
using Tamprig::PileEntity;

std::optional<AutoplayInput::Mode> AutoplayInput::ParseMode(std::string_view text) {
    static constexpr std::array<std::pair<std::string_view, Mode>, 6> MODES{{{"good", Mode::Good},
                                                                             {"great", Mode::Great},
                                                                             {"perfect", Mode::Perfect},
                                                                             {"fail", Mode::Fail},
                                                                             {"over", Mode::Over},
                                                                             {"random", Mode::Random}}};
    for (const auto& [name, mode] : MODES)
        if (name == text) return mode;
    return std::nullopt;
}

AutoplayInput::AutoplayInput(Mode mode, std::uint64_t seed) : m_mode(mode), m_random(seed) {}

AutoplayInput::Band AutoplayInput::PickBand() {
    switch (m_mode) {
        case Mode::Good: return Band::Good;
        case Mode::Great: return Band::Great;
        case Mode::Fail: return Band::Failed;
        case Mode::Random: {
            static constexpr Band CHOICES[] = {Band::Good, Band::Great, Band::Perfect};
            return CHOICES[std::uniform_int_distribution<int>(0, 2)(m_random)];
        }
        default: return Band::Perfect;
    }
}

float AutoplayInput::Depth(const PileEntity& pile) {
    const engine::Transform* holder = pile.m_holder.Get();
    return holder ? -holder->GetLocalPosition().y : 0.0f;
}

float AutoplayInput::TargetDepth(const PileEntity& pile, Band band) {
    // Marker heights at rest: now, plus how far the holder has already sunk.
    const float depth = Depth(pile);
    auto rest_height = [&](const engine::Ref<engine::Transform>& marker) {
        if (!marker) return 0.0f;
        return pile.GetTransform().InverseTransformPoint(marker->GetPosition()).y + depth;
    };
    const float fail = rest_height(pile.m_failMarker), good = rest_height(pile.m_goodMarker);
    const float great = rest_height(pile.m_greatMarker), perfect = rest_height(pile.m_perfectMarker) + 0.05f;
    switch (band) {
        case Band::Failed: return fail * 0.5f;
        case Band::Good: return (fail + good) * 0.5f;
        case Band::Great: return (good + great) * 0.5f;
        default: return (great + perfect) * 0.5f;
    }
}

void AutoplayInput::Poll(std::int64_t, std::vector<engine::InputEvent>& out) {
    auto release = [&] {
        if (!m_held) return;
        out.push_back(engine::InputEvent::Up());
        m_held = false;
    };
    // The promotion page takes the touches while it is up, as an advert would.
    const UIVaskCrossPromotion* promotion = UIVaskCrossPromotion::instance.Get();
    const bool promoting = promotion && promotion->IsEnabled();
    m_framesOnPromotion = promoting ? m_framesOnPromotion + 1 : 0;
    if (promoting) {
        release();
        if (m_declinesRevive && m_framesOnPromotion == REVIVE_DECLINE_FRAMES) {
            out.push_back(engine::InputEvent::Tap(std::string(PROMOTION_CLOSE_BUTTON), "autoplay"));
            m_held = true;
        }
        return;
    }
    const LevelManager* lm = LevelManager::I;
    if (!lm || !lm->IsActiveAndEnabled() || !lm->m_currentLevel) return release();
    if (lm->m_isFinished) {
        release();
        const bool result = lm->m_uiHandler && lm->m_uiHandler->IsShowingResult();
        m_framesOnResult = result ? m_framesOnResult + 1 : -1;
        const bool offer = lm->m_uiHandler && lm->m_uiHandler->m_reviveUI && lm->m_uiHandler->m_reviveUI->IsActiveSelf();
        m_framesOnOffer = offer ? m_framesOnOffer + 1 : 0;
        if (m_declinesRevive && m_framesOnOffer == REVIVE_DECLINE_FRAMES) {
            out.push_back(engine::InputEvent::Tap(std::string(REVIVE_DECLINE_BUTTON), "autoplay"));
            m_held = true;  // let go on the next frame, like a tap
        }
        return;
    }
    m_framesOnResult = -1;
    const PileEntity* pile = lm->m_currentLevel->m_currPile.Get();
    if (!pile || !lm->m_isMovedToNextObj || !lm->m_tamprig || !lm->m_tamprig->CanStart()) return release();
    if (!m_held) {
        out.push_back(engine::InputEvent::Down({PRESS_X, PRESS_Y}));
        m_held = true;
        m_lastDepth = -1.0f;
        if (pile != m_pile) {
            m_pile = pile;
            m_target = TargetDepth(*pile, PickBand());
        }
        return;
    }
    // The first held frame only starts the run; driving begins on the next.
    if (!lm->m_isGameStarted || m_mode == Mode::Over) return;
    const float depth = Depth(*pile);
    // The tutorial stops the pile at its first band that is not Failed: let go once it stalls.
    const bool stalled = lm->m_isVibrated && depth <= m_lastDepth && pile->GetResult() != PileEntity::Result::Failed;
    m_lastDepth = depth;
    if (depth >= m_target || stalled) release();
}

}  // namespace vintrel
