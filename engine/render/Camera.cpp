#include "engine/render/Camera.h"

#include <cmath>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// The cameras of the loaded scenes, listed again only when the object tree changed.
struct CameraList {
    std::uint64_t structure = 0;
    std::vector<Camera*> cameras;
};

}  // namespace

Camera* Camera::GetMain(const World& world) {
    auto& list = const_cast<World&>(world).GetState<CameraList>();
    if (list.structure != world.GetStructureVersion()) {
        list.cameras = world.FindObjectsOfType<Camera>(true);
        list.structure = world.GetStructureVersion();
    }
    for (Camera* camera : list.cameras)
        if (camera->m_isMain && camera->IsActiveAndEnabled()) return camera;
    return nullptr;
}

float Camera::GetAspect() const { return GetWorld().GetScreen().Aspect(); }

glm::mat4 Camera::GetViewMatrix() const {
    const Transform& t = GetTransform();
    return glm::translate(glm::mat4_cast(glm::conjugate(t.GetRotation())), -t.GetPosition());
}

glm::mat4 Camera::GetProjectionMatrix() const {
    if (m_orthographic) {
        const glm::vec2 half = HalfExtent();
        return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, m_nearClipPlane, m_farClipPlane);
    }
    return glm::perspectiveLH_NO(glm::radians(m_fieldOfView), GetAspect(), m_nearClipPlane, m_farClipPlane);
}

glm::vec2 Camera::HalfExtent() const {
    const float half_height = m_orthographic ? m_orthographicSize : std::tan(glm::radians(m_fieldOfView) * 0.5f);
    return {half_height * GetAspect(), half_height};
}

glm::vec3 Camera::ViewportToView(glm::vec2 viewport, float depth) const {
    const glm::vec2 ndc = viewport * 2.0f - 1.0f;
    const glm::vec2 xy = ndc * HalfExtent() * (m_orthographic ? 1.0f : depth);
    return {xy, depth};
}

Ray Camera::ScreenPointToRay(glm::vec2 screen) const {
    return ViewportPointToRay(glm::vec2(ScreenToViewportPoint(glm::vec3(screen, 0.0f))));
}

Ray Camera::ViewportPointToRay(glm::vec2 viewport) const {
    const Transform& t = GetTransform();
    const glm::quat rotation = t.GetRotation();
    const glm::vec3 origin = t.GetPosition() + rotation * ViewportToView(viewport, m_nearClipPlane);
    const glm::vec3 direction = m_orthographic ? glm::vec3(0, 0, 1) : ViewportToView(viewport, 1.0f);
    return Ray(origin, rotation * direction);
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const Transform& t = GetTransform();
    const glm::vec3 view = glm::conjugate(t.GetRotation()) * (world - t.GetPosition());
    const glm::vec2 half = HalfExtent() * (m_orthographic ? 1.0f : view.z);
    const glm::vec2 ndc = glm::vec2(view) / half;
    return {ndc * 0.5f + 0.5f, view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    const Transform& t = GetTransform();
    return t.GetPosition() + t.GetRotation() * ViewportToView(glm::vec2(viewport), viewport.z);
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

glm::vec3 Camera::ScreenToViewportPoint(const glm::vec3& screen) const {
    const Screen& s = GetWorld().GetScreen();
    return {screen.x / static_cast<float>(s.Width()), screen.y / static_cast<float>(s.Height()), screen.z};
}

glm::vec3 Camera::ViewportToScreenPoint(const glm::vec3& viewport) const {
    const Screen& s = GetWorld().GetScreen();
    return {viewport.x * static_cast<float>(s.Width()), viewport.y * static_cast<float>(s.Height()), viewport.z};
}

}  // namespace engine

VINTREL_COMPONENT(engine::Camera)
