#pragma once

#include "engine/core/Component.h"

namespace Vask {

/// Makes sure the toolkit's persistent data exists in a scene entered without the start-up
/// flow: when created, it asks for the UserStorage singleton, which is then made on an object
/// kept across scene loads, so a reload of the scene finds it and counts no second start.
class UserStorageLoader : public engine::Component {
protected:
    void OnCreate() override;
};

}  // namespace Vask
