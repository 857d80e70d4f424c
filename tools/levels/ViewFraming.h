#pragma once

#include <optional>

#include <glm/glm.hpp>

#include "engine/render/Bounds.h"

namespace Tamprig {

/// Where a box lands on the screen of a perspective camera placed at a view. The level's
/// camera rig is the camera itself, so a view's LocalPos and LocalAngle are the camera's pose
/// in the level's space. Used to check that a finished view frames its piece on every screen
/// the game is played on.
class ViewFraming {
public:
    /// Width over height of the screens the game is played on.
    static constexpr float PORTRAIT_ASPECT = 540.0f / 960.0f;
    static constexpr float LANDSCAPE_ASPECT = 960.0f / 540.0f;

    /// The part of the screen the box's eight corners cover, in viewport units (0..1 from the
    /// bottom-left corner; outside that range off the screen).
    struct ScreenRect {
        glm::vec2 min{0.0f};
        glm::vec2 max{0.0f};

        /// Every corner lands on the screen.
        bool IsWhole() const;
        /// The larger of the box's width and height as shares of the screen's.
        float Fill() const;
    };

    /// The camera looks along +z of the rotation `eulerDegrees` (applied z, then x, then y)
    /// with a vertical field of view of `fieldOfView` degrees. Nothing when a corner lies
    /// behind the camera or on its plane, where it has no place on the screen.
    static std::optional<ScreenRect> Project(const glm::vec3& position, const glm::vec3& eulerDegrees, float fieldOfView,
                                             float aspect, const engine::Bounds& box);
};

}  // namespace Tamprig
