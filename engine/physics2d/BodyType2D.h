#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "engine/assets/Fields.h"

namespace engine {

/// How a rigid body moves.
enum class BodyType2D {
    Dynamic,    ///< moved by gravity, forces and contacts
    Kinematic,  ///< moved only by code (its transform or its velocity); pushes dynamic bodies
    Static,     ///< never moves by itself
};

template <>
struct EnumNames<BodyType2D> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<BodyType2D, std::string_view>> Get() {
        static constexpr std::pair<BodyType2D, std::string_view> names[] = {
            {BodyType2D::Dynamic, "Dynamic"}, {BodyType2D::Kinematic, "Kinematic"}, {BodyType2D::Static, "Static"}};
        return names;
    }
};

}  // namespace engine
