#include "src/motion/H.h"

namespace MovHelper {

float H::Get(Easing::EasingType easingType, MovType movType, float k) {
    using Type = Easing::EasingType;
    switch (easingType) {
        case Type::Quadratic: return Easing::Quadratic::Get(movType, k);
        case Type::Cubic: return Easing::Cubic::Get(movType, k);
        case Type::Quartic: return Easing::Quartic::Get(movType, k);
        case Type::Quintic: return Easing::Quintic::Get(movType, k);
        case Type::Sinusoidal: return Easing::Sinusoidal::Get(movType, k);
        case Type::Exponential: return Easing::Exponential::Get(movType, k);
        case Type::Circular: return Easing::Circular::Get(movType, k);
        case Type::Elastic: return Easing::Elastic::Get(movType, k);
        case Type::Back: return Easing::Back::Get(movType, k);
        case Type::Bounce: return Easing::Bounce::Get(movType, k);
        default: return k;
    }
}

}  // namespace MovHelper
