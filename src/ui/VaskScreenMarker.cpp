#include "src/ui/VaskScreenMarker.h"

#include <array>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"

VINTREL_COMPONENT(VaskScreenMarker)

std::span<const std::pair<VaskScreenMarker::Marker, std::string_view>> engine::EnumNames<VaskScreenMarker::Marker>::Get() {
    static constexpr std::array<std::pair<VaskScreenMarker::Marker, std::string_view>, 4> NAMES{{
        {VaskScreenMarker::Marker::Top, "Top"},
        {VaskScreenMarker::Marker::Left, "Left"},
        {VaskScreenMarker::Marker::Bottom, "Bottom"},
        {VaskScreenMarker::Marker::Right, "Right"},
    }};
    return NAMES;
}

void VaskScreenMarker::OnCreate() {
    m_camera.Reset(engine::Camera::GetMain(GetWorld()));
    m_transform.Reset(&GetTransform());
    m_pos = GetTransform().GetPosition();
}

void VaskScreenMarker::OnStart() {
    VaskMarker::OnStart();
    m_camera.Reset(engine::Camera::GetMain(GetWorld()));
    UpdatePosition();
}

void VaskScreenMarker::OnLateUpdate() { UpdatePosition(); }

void VaskScreenMarker::UpdatePosition() {
    // Without a camera there is no screen to sit on; the marker stays where it is.
    const engine::Camera* main = engine::Camera::GetMain(GetWorld());
    if (!main || !m_camera || !m_transform) return;
    m_zOffest = -main->GetTransform().GetPosition().z;
    const engine::Screen& screen = GetWorld().GetScreen();
    const float w = static_cast<float>(screen.Width());
    const float h = static_cast<float>(screen.Height());
    glm::vec3 point{0.0f, 0.0f, m_zOffest};
    switch (marker) {
        case Marker::Top:
            point.x = w / 2;
            point.y = h;
            break;
        case Marker::Left:
            point.x = 0;
            point.y = h / 2;
            break;
        case Marker::Bottom:
            point.x = w / 2;
            point.y = 0;
            break;
        case Marker::Right:
            point.x = w;
            point.y = h / 2;
            break;
    }
    m_transform->SetPosition(m_camera->ScreenToWorldPoint(point));
    m_pos = m_transform->GetPosition();
}
