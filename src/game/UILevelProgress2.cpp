#include "src/game/UILevelProgress2.h"

#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/game/PileEntity.h"
#include "src/game/UserData.h"
#include "src/presentation/MovOnEnable.h"

VINTREL_COMPONENT(Tamprig::UILevelProgress2)

namespace Tamprig {

namespace {

const glm::vec4 SILHOUETTE{0.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 DRIVEN{1.0f, 1.0f, 1.0f, 1.0f};

}  // namespace

void UILevelProgress2::SetUp(const std::vector<engine::Ref<PileEntity>>& piles) {
    if (m_currLvlText) m_currLvlText->SetText("Level " + std::to_string(UserData::GetLastLevel()));
    for (const engine::Ref<UIPileIcon>& icon : m_pileIcons)
        if (icon) icon->GetObject().SetActive(false);

    if (piles.size() > m_pileIcons.size())
        GetWorld().GetLog().Info("UILevelProgress2: " + std::to_string(piles.size()) + " piles but only " +
                                 std::to_string(m_pileIcons.size()) + " icons; the rest are not shown");
    for (std::size_t i = 0; i < piles.size() && i < m_pileIcons.size(); ++i) {
        UIPileIcon* icon = m_pileIcons[i].Get();
        if (!icon) continue;
        icon->GetObject().SetActive(true);
        engine::Image* image = icon->m_pileIcon.Get();
        if (!image) continue;
        const PileEntity* pile = piles[i].Get();
        if (pile && pile->m_spriteRenderer) image->SetOverrideSprite(pile->m_spriteRenderer->GetSprite());
        image->SetNativeSize();
        image->SetColor(SILHOUETTE);
    }
}

void UILevelProgress2::OnPassPile(int pileCount) {
    for (std::size_t i = 0; i < m_pileIcons.size(); ++i) {
        const UIPileIcon* icon = m_pileIcons[i].Get();
        if (icon && icon->m_pileIcon) icon->m_pileIcon->SetColor(static_cast<int>(i) < pileCount ? DRIVEN : SILHOUETTE);
    }
}

}  // namespace Tamprig
