#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "engine/assets/Fields.h"

namespace engine {

/// How a force given to a rigid body acts.
enum class ForceMode2D {
    Force,    ///< a continuous force (N, N·m) applied over the next physics step
    Impulse,  ///< an impulse (N·s): the velocity changes at once by impulse / mass
};

template <>
struct EnumNames<ForceMode2D> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<ForceMode2D, std::string_view>> Get() {
        static constexpr std::pair<ForceMode2D, std::string_view> names[] = {{ForceMode2D::Force, "Force"},
                                                                             {ForceMode2D::Impulse, "Impulse"}};
        return names;
    }
};

}  // namespace engine
