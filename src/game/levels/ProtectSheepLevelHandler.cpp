#include "src/game/levels/ProtectSheepLevelHandler.h"

#include <glm/glm.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/skeletal/SkeletonAnimation.h"
#include "src/game/LevelEntity.h"
#include "src/game/PileEntity.h"
#include "src/game/levels/FenceObj.h"
#include "src/game/levels/Sheep.h"
#include "src/game/levels/Wolf.h"
#include "src/motion/Math.h"
#include "src/presentation/SkelHelper.h"

namespace Tamprig {

namespace {

constexpr float OPENING_PAN_DELAY = 0.5f;
constexpr float WIN_VIEW_DELAY = 1.0f;
constexpr float LOSE_VIEW_DELAY = 0.25f;
constexpr float WOLF_START_DELAY = 0.35f;
constexpr float WOLF_ARRIVED = 0.01f;
constexpr float SHEEP_HIDE_DELAY = 0.5f;

}  // namespace

void ProtectSheepLevelHandler::LevelSetUp(LevelEntity& entity) {
    if (!entity.m_moveHelper || !entity.m_currPile) return;
    entity.m_moveHelper->SetDesiredView(entity.GetLastView(), true, -1.0f);
    TransfromMovHelper::View& first = entity.m_currPile->m_view;
    first.m_speedFactor = SLOW_VIEW_SPEED;
    entity.m_moveHelper->SetDesiredView(first, false, OPENING_PAN_DELAY);
}

void ProtectSheepLevelHandler::SheepView(LevelEntity& entity, float delay) {
    if (!entity.m_moveHelper || !m_sheep || entity.m_piles.empty()) return;
    // Our rig is the camera itself: the view puts it over the sheep, in the rig's parent's space.
    const glm::vec3 sheep(m_sheep->GetTransform().GetPosition().x, 0.0f, 0.0f);
    const engine::Transform* parent = entity.m_moveHelper->GetTransform().GetParent();
    const float x = parent ? parent->InverseTransformPoint(sheep).x : sheep.x;
    TransfromMovHelper::View& view = entity.GetFirstView();
    view.LocalPos.x = x;
    view.m_speedFactor = SLOW_VIEW_SPEED;
    entity.m_moveHelper->SetDesiredView(view, false, delay);
}

void ProtectSheepLevelHandler::PutFences(LevelEntity& entity) {
    if (!m_template) return;
    int segments = 0;
    for (std::size_t i = 1; i < entity.m_piles.size(); ++i) {
        const PileEntity* from = entity.m_piles[i - 1].Get();
        const PileEntity* to = entity.m_piles[i].Get();
        if (!from || !to) continue;
        // Under the level, not the rig: our rig is the camera, and the fence must stay put.
        engine::SceneObject& clone = GetWorld().Instantiate(m_template->GetObject(), &entity.GetObject());
        clone.SetActive(true);
        if (FenceObj* fence = clone.GetComponent<FenceObj>()) fence->Connect(from->GetCenterPilePos(), to->GetCenterPilePos());
        ++segments;
    }
    GetWorld().TraceEvent("fences", {{"segments", segments}});
}

void ProtectSheepLevelHandler::OnLevelFinished(LevelEntity& entity) {
    PutFences(entity);
    SheepView(entity, WIN_VIEW_DELAY);
    if (m_wolf) m_wolf->Lose();
    if (m_sheep) m_sheep->Win();
}

void ProtectSheepLevelHandler::OnLevelFailed(LevelEntity& entity) {
    SheepView(entity, LOSE_VIEW_DELAY);
    // The wolf is drawn in front of the sheep.
    engine::SkeletonAnimation* wolf = m_wolf && m_wolf->m_skelHelper ? m_wolf->m_skelHelper->GetSkel() : nullptr;
    engine::SkeletonAnimation* sheep = m_sheep && m_sheep->m_skelHelper ? m_sheep->m_skelHelper->GetSkel() : nullptr;
    if (wolf && sheep) {
        wolf->SetSortingLayerName(sheep->GetSortingLayerName());
        wolf->SetSortingOrder(sheep->GetSortingOrder() + 1);
    }
    StartRoutine(WolfEatSheep());
}

engine::Routine ProtectSheepLevelHandler::WolfEatSheep() {
    co_await engine::Seconds{WOLF_START_DELAY};
    if (!m_wolf || !m_sheep) co_return;
    engine::Transform& wolf = m_wolf->GetTransform();
    const glm::vec3 desired = m_sheep->GetTransform().GetLocalPosition() + glm::vec3(WOLF_EAT_OFFSET, 0.0f, 0.0f);
    GetWorld().TraceEvent("wolf", {{"step", "run"}});
    while (glm::distance(wolf.GetLocalPosition(), desired) > WOLF_ARRIVED) {
        const float step = GetWorld().GetTime().DeltaTime() * WOLF_SPEED;
        wolf.SetLocalPosition(wolf.GetLocalPosition() + Math::StepToDesiredVector3(wolf.GetLocalPosition(), desired, step));
        co_await engine::NextFrame{};
        if (!m_wolf || !m_sheep) co_return;
    }
    m_wolf->Win();
    co_await engine::Seconds{SHEEP_HIDE_DELAY};
    if (!m_wolf || !m_sheep) co_return;
    wolf.SetLocalPosition(m_sheep->GetTransform().GetLocalPosition());
    m_sheep->GetObject().SetActive(false);
    GetWorld().TraceEvent("wolf", {{"step", "took_place"}});
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::ProtectSheepLevelHandler)
