#pragma once

#include <glm/vec3.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "src/presentation/VaskMarker.h"

/// A marker kept on the middle of one screen edge, in the plane the main camera looks at
/// (z = 0 for a camera looking along +z).
class VaskScreenMarker : public VaskMarker {
public:
    enum class Marker { Top = 0, Left = 1, Bottom = 2, Right = 3 };

    Marker marker = Marker::Top;
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::Transform> m_transform;
    float m_zOffest = 10.0f;
    /// The last world position.
    glm::vec3 m_pos{0.0f};
    VINTREL_FIELDS(VaskScreenMarker, marker, m_camera, m_transform, m_zOffest, m_pos)

    const glm::vec3& GetPos() const { return m_pos; }

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnLateUpdate() override;

private:
    void UpdatePosition();
};

template <>
struct engine::EnumNames<VaskScreenMarker::Marker> {
    static constexpr bool DEFINED = true;
    static std::span<const std::pair<VaskScreenMarker::Marker, std::string_view>> Get();
};
