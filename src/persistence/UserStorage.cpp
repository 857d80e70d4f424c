#include "src/persistence/UserStorage.h"

#include <optional>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "engine/crypto/CryptoError.h"
#include "engine/prefs/Prefs.h"
#include "src/persistence/VaskSaver.h"

VINTREL_COMPONENT(Vask::UserStorage)

namespace Vask {

namespace {

constexpr std::array<std::string_view, UserStorage::LEADERBOARD_COUNT> LEADERBOARD_NAMES = {
    "TOP_STAR",     "LEADERBOARD2", "LEADERBOARD3", "LEADERBOARD4", "LEADERBOARD5",
    "LEADERBOARD6", "LEADERBOARD7", "LEADERBOARD8", "LEADERBOARD9", "LEADERBOARD10"};

}  // namespace

std::array<std::string, UserStorage::LEADERBOARD_COUNT> UserStorage::DefaultLeaderboardNames() {
    std::array<std::string, LEADERBOARD_COUNT> names;
    for (std::size_t i = 0; i < names.size(); ++i) names[i] = "Leaderboard." + std::string(LEADERBOARD_NAMES[i]);
    return names;
}

SaveData* UserStorage::Data() {
    UserStorage* storage = Instance();
    return storage ? &storage->m_data : nullptr;
}

Vask::LineLinksData* UserStorage::LineLinksData() {
    UserStorage* storage = Instance();
    return storage ? &storage->m_lineLinksdata : nullptr;
}

void UserStorage::OnCreate() {
    std::optional<SaveData> data = VaskSaver::Load<SaveData>(SaveData::TAG);
    std::optional<Vask::LineLinksData> links = VaskSaver::Load<Vask::LineLinksData>(Vask::LineLinksData::TAG);
    SaveData::IsDirty() = false;
    Vask::LineLinksData::IsDirty() = false;
    // A new record's constructor clears its flag, so the flag is raised after it.
    if (data) {
        m_data = *data;
    } else {
        m_data = SaveData();
        SaveData::IsDirty() = true;
    }
    if (links) {
        m_lineLinksdata = *links;
    } else {
        m_lineLinksdata = Vask::LineLinksData();
        Vask::LineLinksData::IsDirty() = true;
    }
    Save();

    const engine::Prefs& prefs = engine::Prefs::Of(GetWorld());
    for (std::size_t i = 0; i < LEADERBOARD_COUNT; ++i)
        if (!m_leaderboardNames[i].empty()) m_leaderboards[i] = prefs.GetInt(m_leaderboardNames[i], 0);
}

void UserStorage::OnStart() {
    engine::Prefs& prefs = engine::Prefs::Of(GetWorld());
    m_nRunApp = prefs.GetInt(RUN_APP, 0) + 1;
    prefs.SetInt(RUN_APP, m_nRunApp);
    GetWorld().TraceEvent("user_storage",
                          {{"runApp", m_nRunApp}, {"lastLevelPlayed", m_data.m_lastLevelPlayed}, {"topStar", m_leaderboards[0]}});
}

void UserStorage::Save() {
    try {
        if (SaveData::IsDirty()) VaskSaver::Save(m_data, SaveData::TAG);
        if (Vask::LineLinksData::IsDirty()) VaskSaver::Save(m_lineLinksdata, Vask::LineLinksData::TAG);
    } catch (const engine::crypto::CryptoError& e) {
        // The game runs on without its toolkit saves; what is stored stays as it was.
        GetWorld().GetLog().Report(std::string("Save store: the records cannot be saved: ") + e.what());
    }
    SaveData::IsDirty() = false;
    Vask::LineLinksData::IsDirty() = false;
}

void UserStorage::ResetData() {
    m_data.m_lastLevelPlayed = 0;
    SaveData::IsDirty() = false;
    engine::Prefs::Of(GetWorld()).DeleteAll();
    Save();
}

bool UserStorage::InRange(LEADERBOARD n) {
    return static_cast<int>(n) >= 0 && static_cast<int>(n) < static_cast<int>(LEADERBOARD::COUNT);
}

int UserStorage::GetLeaderboard(LEADERBOARD n) const { return InRange(n) ? m_leaderboards[static_cast<std::size_t>(n)] : 0; }

void UserStorage::SubmitLeaderboard(LEADERBOARD n, int nScore) {
    if (!InRange(n)) {
        GetWorld().GetLog().Error("UserStorage: no leaderboard " + std::to_string(static_cast<int>(n)));
        return;
    }
    const auto i = static_cast<std::size_t>(n);
    if (nScore <= m_leaderboards[i]) return;
    m_leaderboards[i] = nScore;
    if (!m_leaderboardNames[i].empty()) engine::Prefs::Of(GetWorld()).SetInt(m_leaderboardNames[i], nScore);
}

}  // namespace Vask
