#include "src/persistence/SaveData.h"

#include "src/persistence/RecordFlags.h"

namespace Vask {

SaveData::SaveData() {
    if (engine::World::Current()) IsDirty() = false;
}

bool& SaveData::IsDirty() { return detail::RecordDirtyFlag<SaveData>(); }

void SaveData::ResetMe() {
    m_lastLevelPlayed = 0;
    IsDirty() = false;
}

}  // namespace Vask
