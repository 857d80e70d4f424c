#pragma once

#include <string_view>

#include "engine/core/Component.h"

/// Place of a social SDK connection; none is made.
class FacebookHandler : public engine::Component {
public:
    static void Init() {}
    static void LogLevelEvent(std::string_view id, bool finished) {
        (void)id;
        (void)finished;
    }
};
