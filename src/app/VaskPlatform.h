#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

/// Marks an object as belonging to one platform: it stays on only for Android (the game's
/// platform) or when no platform is named.
class VaskPlatform : public engine::Component {
public:
    enum class OS { Invalid = 0, iOS = 1, Android = 2 };

    OS m_osType = OS::Invalid;
    VINTREL_FIELDS(VaskPlatform, m_osType)

protected:
    void OnCreate() override;
};

template <>
struct engine::EnumNames<VaskPlatform::OS> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<VaskPlatform::OS, std::string_view>> Get();
};
