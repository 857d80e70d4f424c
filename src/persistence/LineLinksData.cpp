#include "src/persistence/LineLinksData.h"

#include "src/persistence/RecordFlags.h"

namespace Vask {

LineLinksData::LineLinksData() {
    if (engine::World::Current()) IsDirty() = false;
}

bool& LineLinksData::IsDirty() { return detail::RecordDirtyFlag<LineLinksData>(); }

void LineLinksData::ResetMe() { *this = LineLinksData(); }

}  // namespace Vask
