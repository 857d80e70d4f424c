#pragma once

#include <glm/glm.hpp>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"

namespace Tamprig {

/// Moves its object (the level's camera) smoothly to a target view: local position, Euler
/// angles and scale, at the view's speed. A roll about the screen axis pulls the rig back
/// along its local depth in an arch while it turns.
class TransfromMovHelper : public engine::Component {
public:
    /// A camera view: every pile carries one, level types hold finishing views.
    struct View {
        glm::vec3 LocalPos{0.0f};
        glm::vec3 LocalAngle{0.0f};
        glm::vec3 LocalScale{1.0f};
        /// Speed of travel to this view; larger is faster. 0 barely moves.
        float m_speedFactor = 0;
        /// Authoring requests, see GetValues and ApplyValues.
        bool UpdateValue = false;
        bool ApplyValue = false;
        VINTREL_FIELDS(View, LocalPos, LocalAngle, LocalScale, m_speedFactor, UpdateValue, ApplyValue)

        /// Position and angle both zero; the scale is not compared.
        bool IsDefault() const;
        /// Position, angle and scale; not the speed or the flags.
        void CopyFrom(const View& v);
        /// Authoring: when UpdateValue is set, captures the first rig's local pose into this view.
        bool GetValues();
        /// Authoring: when ApplyValue is set, puts the first rig at this view.
        bool ApplyValues();
    };

    float m_speedFactor = 1;
    glm::vec3 m_offset{0.0f};
    View m_view;
    glm::vec3 m_vel{0.0f};
    glm::vec3 m_rotVel{0.0f};
    glm::vec3 m_scaleVel{0.0f};
    /// Extra target offset; only z is written (the roll pull-back).
    glm::vec3 m_localPosOffset{0.0f};
    /// Total roll the rig had to turn when the view was set, in degrees.
    float m_angleOffset = 0;
    /// The rig holds still while this is above 0.
    float m_delayTimer = 0;
    VINTREL_FIELDS(TransfromMovHelper, m_speedFactor, m_offset)

    /// Makes `v` the target view after `delayTime` seconds; `reset` puts the rig there at once.
    /// v's angles are normalised in place, so the caller's record changes too.
    void SetDesiredView(View& v, bool reset, float delayTime);
    /// Applies `v` at once with an extra position and angle; the delay is left as it is.
    void SetDesiredView(View& v, const glm::vec3& localPosExtra, const glm::vec3& localAngle);
    void SetDelayTimer(float delay) { m_delayTimer = delay; }
    View& GetView() { return m_view; }
    const View& GetView() const { return m_view; }

    bool IsMoveDone(float extra) const;
    bool IsRotateDone(float extra) const;
    /// In place and the delay has run out.
    bool IsFinished() const;
    bool IsAlmostFinished() const;

    /// Brings each component into -180..180 by one step of 360 (not a loop).
    static glm::vec3 NormalizeAngle(const glm::vec3& v);
    static glm::vec3 GetPositiveAngle(const glm::vec3& v) { return NormalizeAngle(v); }

protected:
    void OnCreate() override;
    void OnLateUpdate() override;

private:
    void Move(float dt);
};

}  // namespace Tamprig
