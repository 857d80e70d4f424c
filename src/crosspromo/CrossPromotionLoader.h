#pragma once

#include "engine/core/Component.h"

namespace Vask {

/// Creates the cross-promotion handler in a scene entered without the start-up
/// flow and starts its catalogue download (once a run: the handler survives
/// reloads of the scene). With no catalogue folder set, nothing is fetched and
/// the log says so once.
class CrossPromotionLoader : public engine::Component {
protected:
    void OnCreate() override;
};

}  // namespace Vask
