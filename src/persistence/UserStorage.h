#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/assets/Fields.h"
#include "src/app/Singleton.h"
#include "src/persistence/LEADERBOARD.h"
#include "src/persistence/LineLinksData.h"
#include "src/persistence/SaveData.h"

namespace Vask {

/// The toolkit's persistent data: the two save records (loaded when created, written back
/// when dirty), the application start counter and the best score of each leaderboard.
///
/// - Created: loads both records; a record that is missing or unreadable starts new and is
///   written at once (an unreadable stored text is kept aside first, see VaskSaver).
/// - A save store that cannot encrypt (no DES in the crypto library) is reported and the game
///   goes on without writing its records.
/// - First frame: counts this start under "RunApp".
/// - Best scores are read from the preferences store when created and written there by
///   SubmitLeaderboard, each under its name in m_leaderboardNames; an empty name keeps that
///   leaderboard in memory only.
class UserStorage : public Singleton<UserStorage> {
public:
    static constexpr std::string_view RUN_APP = "RunApp";
    static constexpr std::size_t LEADERBOARD_COUNT = static_cast<std::size_t>(LEADERBOARD::COUNT);

    /// Preferences key of each leaderboard's best score ("Leaderboard.TOP_STAR", ...).
    std::array<std::string, LEADERBOARD_COUNT> m_leaderboardNames = DefaultLeaderboardNames();
    std::array<int, LEADERBOARD_COUNT> m_leaderboards{};
    int m_nRunApp = 0;
    SaveData m_data;
    Vask::LineLinksData m_lineLinksdata;

    static std::array<std::string, LEADERBOARD_COUNT> DefaultLeaderboardNames();

    SaveData& GetData() { return m_data; }
    /// The singleton's records; none once the instance is gone.
    static SaveData* Data();
    static Vask::LineLinksData* LineLinksData();

    /// Writes the records whose dirty flag is set, then clears both flags.
    void Save();
    /// Erases every entry of the preferences store (all of the application's keys) and starts
    /// the save record over.
    void ResetData();

    /// The best score; 0 for an out-of-range leaderboard.
    int GetLeaderboard(LEADERBOARD n) const;
    /// Keeps `nScore` when it beats the best (equal changes nothing).
    void SubmitLeaderboard(LEADERBOARD n, int nScore);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    static bool InRange(LEADERBOARD n);
};

}  // namespace Vask
