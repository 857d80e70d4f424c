#pragma once

#include <string_view>

#include "engine/assets/Fields.h"
#include "src/persistence/LevelSaveData.h"

namespace Vask {

/// The toolkit's save record (stored under the suffix TAG).
class SaveData {
public:
    static constexpr std::string_view TAG = "SaveData";

    int m_lastLevelPlayed = 0;
    VINTREL_FIELDS(SaveData, m_lastLevelPlayed)

    /// Clears the record's dirty flag, as every new record does.
    SaveData();

    /// The record has unsaved changes (one flag for all SaveData of the current world).
    static bool& IsDirty();

    void ResetMe();
    int GetLastLevelPlayed() const { return m_lastLevelPlayed; }

private:
    /// Orders by `i`, ascending (a sort comparison: true when l1 goes first).
    static bool LevelCompare(const LevelSaveData& l1, const LevelSaveData& l2) { return l1.i < l2.i; }
};

}  // namespace Vask
