#pragma once

#include <string_view>

#include "engine/assets/Fields.h"

namespace Vask {

/// A second save record (stored under the suffix TAG).
class LineLinksData {
public:
    static constexpr std::string_view TAG = "LineLinksData";

    int m_saveLvl = -1;  // -1 = none
    int m_percentage = 0;
    int m_timer = 0;
    int m_cancelCount = 0;
    VINTREL_FIELDS(LineLinksData, m_saveLvl, m_percentage, m_timer, m_cancelCount)

    /// Clears the record's dirty flag, as every new record does.
    LineLinksData();

    /// The record has unsaved changes (one flag for all LineLinksData of the current world).
    static bool& IsDirty();

    void ResetMe();
};

}  // namespace Vask
