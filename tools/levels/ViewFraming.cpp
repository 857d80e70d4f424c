#include "tools/levels/ViewFraming.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Transform.h"

namespace Tamprig {

namespace {

// Nearer than this in front of the camera a corner counts as on its plane.
constexpr float MIN_DEPTH = 1e-4f;

}  // namespace

bool ViewFraming::ScreenRect::IsWhole() const { return min.x >= 0.0f && min.y >= 0.0f && max.x <= 1.0f && max.y <= 1.0f; }

float ViewFraming::ScreenRect::Fill() const { return std::max(max.x - min.x, max.y - min.y); }

std::optional<ViewFraming::ScreenRect> ViewFraming::Project(const glm::vec3& position, const glm::vec3& eulerDegrees,
                                                            float fieldOfView, float aspect, const engine::Bounds& box) {
    const glm::quat to_view = glm::conjugate(engine::Transform::QuatFromEuler(eulerDegrees));
    const float half_height = std::tan(glm::radians(fieldOfView) * 0.5f);
    const glm::vec2 half(half_height * aspect, half_height);
    ScreenRect rect;
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? box.max.x : box.min.x, (i & 2) ? box.max.y : box.min.y, (i & 4) ? box.max.z : box.min.z);
        const glm::vec3 view = to_view * (corner - position);
        if (view.z < MIN_DEPTH) return std::nullopt;
        const glm::vec2 viewport = glm::vec2(view) / (half * view.z) * 0.5f + 0.5f;
        rect.min = i == 0 ? viewport : glm::min(rect.min, viewport);
        rect.max = i == 0 ? viewport : glm::max(rect.max, viewport);
    }
    return rect;
}

}  // namespace Tamprig
