#include "src/game/LevelEntity.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <string>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/game/PileEntity.h"
#include "src/game/levels/OnEventLevelHandler.h"

namespace Tamprig {

namespace {

// The level shakes more for slow piles: 0.9 at speed factor 0, 0.315 from 0.65 up.
constexpr float SHAKE_AMPLITUDE = 0.9f;
constexpr float SHAKE_MIN_FACTOR = 0.35f;
constexpr float NEXT_PILE_DELAY = 0.2f;

/// "Tamprig::HotSpringsLevelHandler" reads "HotSprings".
std::string LevelTypeName(const OnEventLevelHandler& handler) {
    std::string name(handler.GetTypeName());
    if (const auto colons = name.rfind("::"); colons != std::string::npos) name.erase(0, colons + 2);
    constexpr std::string_view SUFFIX = "LevelHandler";
    if (name.size() > SUFFIX.size() && name.ends_with(SUFFIX)) name.erase(name.size() - SUFFIX.size());
    return name;
}

}  // namespace

void LevelEntity::SetUp() {
    m_eventHandler.Reset(GetObject().GetComponent<OnEventLevelHandler>());

    m_piles.clear();
    for (PileEntity* pile : GetComponentsInChildren<PileEntity>()) m_piles.emplace_back(pile);
    m_moveHelper.Reset(GetComponentInChildren<TransfromMovHelper>());

    for (std::size_t i = 0; i < m_piles.size(); ++i)
        if (PileEntity* pile = m_piles[i].Get()) pile->SetUp(static_cast<int>(i));

    if (m_piles.empty()) {
        GetWorld().GetLog().Error("[LevelEntity] " + GetName() + " has no active piles");
    } else {
        m_currPile = m_piles.front();
        if (m_moveHelper && m_currPile) m_moveHelper->SetDesiredView(m_currPile->m_view, true, -1);
    }

    if (m_eventHandler) {
        GetWorld().TraceEvent("level_type", {{"type", LevelTypeName(*m_eventHandler)}});
        m_eventHandler->LevelSetUp(*this);
    }
    if (m_crackMask) m_crackMask->SetActive(false);
}

bool LevelEntity::NextPile() {
    if (!m_currPile) {
        if (m_piles.empty() || !m_piles.front()) return false;
        m_currPile = m_piles.front();
        if (m_moveHelper) m_moveHelper->SetDesiredView(m_currPile->m_view, false, -1);
        if (m_eventHandler) m_eventHandler->OnNextPile(*this);
        m_prevPile.Reset();
        return true;
    }

    // The last pile has no successor, so it is not searched.
    std::size_t i = 0;
    while (i + 1 < m_piles.size() && m_piles[i] != m_currPile) ++i;
    if (i + 1 >= m_piles.size() || !m_piles[i + 1]) {
        m_currPile.Reset();
        return false;
    }

    const engine::Ref<PileEntity> left = m_currPile;
    m_currPile = m_piles[i + 1];
    if (m_moveHelper) {
        TransfromMovHelper::View& view = m_currPile->m_view;
        if (view.IsDefault()) m_moveHelper->m_delayTimer = NEXT_PILE_DELAY;
        else m_moveHelper->SetDesiredView(view, false, NEXT_PILE_DELAY);
    }
    if (m_eventHandler) m_eventHandler->OnNextPile(*this);
    m_prevPile = left;
    return true;
}

TransfromMovHelper::View& LevelEntity::GetFirstView() const {
    if (m_piles.empty() || !m_piles.front()) throw std::logic_error("level " + GetName() + " has no first pile");
    return m_piles.front()->m_view;
}

TransfromMovHelper::View& LevelEntity::GetLastView() const {
    for (auto it = m_piles.rbegin(); it != m_piles.rend(); ++it)
        if (PileEntity* pile = it->Get(); pile && !pile->m_view.IsDefault()) return pile->m_view;
    return GetFirstView();
}

glm::vec3 LevelEntity::GetDriveDir() const {
    const PileEntity* pile = m_currPile.Get();
    if (!pile || !pile->m_tamprigMarker) return glm::vec3(0.0f);
    glm::vec3 d = pile->GetTransform().GetPosition() - pile->m_tamprigMarker->GetPosition();
    const float length = glm::length(d);
    d = length > 0.00001f ? d / length : glm::vec3(0.0f);
    const float k = 1.0f - pile->m_speedFactor;
    const float a = k < SHAKE_MIN_FACTOR ? SHAKE_MIN_FACTOR * SHAKE_AMPLITUDE : std::min(k, 1.0f) * SHAKE_AMPLITUDE;
    return d * a;
}

int LevelEntity::GetLevelID() const {
    std::string digits = GetName();
    for (std::size_t at = digits.find("Level"); at != std::string::npos; at = digits.find("Level")) digits.erase(at, 5);
    const char* first = digits.data();
    const char* last = first + digits.size();
    if (first != last && *first == '+') ++first;
    int id = 0;
    const auto [end, error] = std::from_chars(first, last, id);
    if (error != std::errc() || end != last || first == last)
        throw std::invalid_argument("level name \"" + GetName() + "\" is not \"Level\" followed by a number");
    return id;
}

void LevelEntity::OnDriveGood() {
    if (m_eventHandler) m_eventHandler->OnDriveGood(*this);
}

void LevelEntity::LevelFinished() {
    if (m_eventHandler) m_eventHandler->OnLevelFinished(*this);
}

void LevelEntity::LevelFailed() {
    if (m_eventHandler) m_eventHandler->OnLevelFailed(*this);
}

void LevelEntity::GroundCrack() {
    if (m_crackMask) {
        m_crackMask->SetActive(true);
        if (m_currPile) m_crackMask->GetTransform().SetPosition(m_currPile->GetTransform().GetPosition());
    }
    for (const auto& pile : m_piles)
        if (pile) pile->OnGroundCrack();
}

void LevelEntity::Revive() {
    if (m_crackMask) m_crackMask->SetActive(false);
    for (const auto& pile : m_piles)
        if (pile) pile->OnRevive();
}

}  // namespace Tamprig

VINTREL_COMPONENT(Tamprig::LevelEntity)
