#include "src/app/VaskPlatform.h"

#include <array>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/SceneObject.h"

VINTREL_COMPONENT(VaskPlatform)

std::span<const std::pair<VaskPlatform::OS, std::string_view>> engine::EnumNames<VaskPlatform::OS>::Get() {
    static constexpr std::array<std::pair<VaskPlatform::OS, std::string_view>, 3> NAMES{{
        {VaskPlatform::OS::Invalid, "Invalid"},
        {VaskPlatform::OS::iOS, "iOS"},
        {VaskPlatform::OS::Android, "Android"},
    }};
    return NAMES;
}

void VaskPlatform::OnCreate() {
    const bool here = m_osType == OS::Invalid || m_osType == OS::Android;
    if (!here) GetObject().SetActive(false);
}
