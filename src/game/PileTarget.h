#pragma once

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace Tamprig {

class PileEntity;

/// Paints where to stop on a pile: a band on it from the great marker up to the depth at which
/// the perfect marker goes too deep. A release while the ground line is inside the band is a
/// Perfect; once the band's top has sunk, the pile is over-driven.
///
/// - Sits on a sliced SpriteRenderer under the pile's holder, so the band sinks with the pile;
///   its children (pointers beside the pile) are moved to the band's middle.
/// - Placed by the pile's set-up from its own markers, so it is right for every pile and level.
class PileTarget : public engine::Component {
public:
    /// Lower and upper edge of the Perfect depths, in the pile's units above its ground line
    /// at rest.
    struct Band {
        float bottom = 0;
        float top = 0;
    };
    static Band PerfectBand(const PileEntity& pile);

    /// Fits the band to `pile`'s markers and draws it at `sortingOrder`, just over the pile's
    /// sprite and inside its mask.
    void Place(const PileEntity& pile, int sortingOrder);
};

}  // namespace Tamprig
