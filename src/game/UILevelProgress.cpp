#include "src/game/UILevelProgress.h"

#include <algorithm>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/game/UserData.h"

VINTREL_COMPONENT(Tamprig::UILevelProgress)

namespace Tamprig {

void UILevelProgress::SetUp() {
    const int level = UserData::GetLastLevel();
    if (m_currLvlText) m_currLvlText->SetText(std::to_string(level));
    if (m_nextLvlText) m_nextLvlText->SetText(std::to_string(level + 1));
    if (m_meter) m_meter->SetFillAmount(0.0f);
    m_desiredAmount = 0.0f;
}

void UILevelProgress::OnUpdate() {
    if (!m_meter) return;
    const float fill = m_meter->GetFillAmount();
    if (fill >= m_desiredAmount) return;
    // One full bar per second, never past the target.
    m_meter->SetFillAmount(std::min(fill + GetWorld().GetTime().DeltaTime(), m_desiredAmount));
}

}  // namespace Tamprig
