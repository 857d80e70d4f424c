#pragma once

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/render/Ray.h"

namespace engine {

class World;

/// A view of the scene over the whole screen. The camera looks along its object's +z with
/// its +y up (a left-handed view space: x right, y up, z forward); its object's scale is
/// ignored. Cameras draw in ascending depth, each over the last.
///
/// Point conversions, all through the object's world pose at the time of the call:
/// - screen points are pixels from the bottom-left of world.GetScreen(); viewport points are
///   0..1 across the screen; the third component of either is the distance in front of the
///   camera along its forward axis (negative behind it).
/// - perspective: the vertical field of view spans the screen height; orthographic: the
///   orthographic size is half the height of the view in world units.
class Camera : public Component {
public:
    /// The first enabled main camera on an active object, in hierarchy order, or nullptr.
    static Camera* GetMain(const World& world);

    bool IsOrthographic() const { return m_orthographic; }
    void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }
    /// Half the view height in world units (orthographic).
    float GetOrthographicSize() const { return m_orthographicSize; }
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    /// Vertical field of view in degrees (perspective).
    float GetFieldOfView() const { return m_fieldOfView; }
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    /// Distances of the clip planes in front of the camera, in world units.
    float GetNearClipPlane() const { return m_nearClipPlane; }
    void SetNearClipPlane(float distance) { m_nearClipPlane = distance; }
    float GetFarClipPlane() const { return m_farClipPlane; }
    void SetFarClipPlane(float distance) { m_farClipPlane = distance; }
    /// Drawing order among cameras: lower depths draw first.
    float GetDepth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    const glm::vec4& GetClearColor() const { return m_clearColor; }
    void SetClearColor(const glm::vec4& color) { m_clearColor = color; }
    bool IsMain() const { return m_isMain; }
    void SetMain(bool main) { m_isMain = main; }

    /// Screen width over height.
    float GetAspect() const;
    /// World to view space.
    glm::mat4 GetViewMatrix() const;
    /// View space to OpenGL clip space (depth −1 at the near plane, +1 at the far plane).
    glm::mat4 GetProjectionMatrix() const;

    /// The ray from the near plane through a screen point (its z is ignored).
    Ray ScreenPointToRay(glm::vec2 screen) const;
    Ray ScreenPointToRay(glm::vec3 screen) const { return ScreenPointToRay(glm::vec2(screen)); }
    Ray ViewportPointToRay(glm::vec2 viewport) const;
    Ray ViewportPointToRay(glm::vec3 viewport) const { return ViewportPointToRay(glm::vec2(viewport)); }

    /// A world point as (x, y) screen pixels and its distance in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    /// The world point at (x, y) on the screen, z world units in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 ScreenToViewportPoint(const glm::vec3& screen) const;
    glm::vec3 ViewportToScreenPoint(const glm::vec3& viewport) const;

    bool m_orthographic = false;
    float m_orthographicSize = 5.0f;
    float m_fieldOfView = 60.0f;
    float m_nearClipPlane = 0.3f;
    float m_farClipPlane = 1000.0f;
    float m_depth = 0.0f;
    glm::vec4 m_clearColor{0.0f, 0.0f, 0.0f, 1.0f};
    bool m_isMain = true;
    VINTREL_FIELDS(Camera, m_orthographic, m_orthographicSize, m_fieldOfView, m_nearClipPlane, m_farClipPlane, m_depth,
                   m_clearColor, m_isMain)

private:
    /// The view-space point at a viewport position, `depth` in front of the camera.
    glm::vec3 ViewportToView(glm::vec2 viewport, float depth) const;
    /// Half the view's width and height at one unit of depth (perspective) or in all (orthographic).
    glm::vec2 HalfExtent() const;
};

}  // namespace engine
