#pragma once

#include <glm/glm.hpp>

#include <limits>
#include <random>

namespace Vask {

// Stateless easing, stepping and damping helpers shared by the game and the toolkit.
class Math {
public:
    Math() = delete;

    static constexpr float PIf = 3.1415927f;
    static constexpr float BUBBLOID_MOVE_H_IN_TIME = 2.0f;
    static constexpr float BUBBLOID_MOVE_H_OUT_TIME = 2.0f;
    static constexpr float EXITMOVEMENT_SCALE_FACTOR = 0.5f;
    static constexpr float EXITMOVEMENT_TIMER = 0.1f;
    static constexpr float EXITMOVEMENT_TIMER2 = 0.25f;
    static constexpr float BUBBLOID_SCALE_H_DOWN_FACTOR = 0.7f;
    static constexpr float BUBBLOID_SCALE_H_DOWN_FACTOR2 = 0.2f;
    static constexpr float BUBBLOID_SCALE_H_NORMAL_FACTOR = 1.0f;
    static constexpr float BUBBLOID_SCALE_H_TIMER_FACTOR = 2.0f;

    // What the SmoothDamp overloads without max_speed use.
    static constexpr float NO_SPEED_LIMIT = std::numeric_limits<float>::infinity();

    // Quintic smooth step of t limited to [0,1].
    static float SmoothStep(float t);
    // Cubic smooth step of t limited to [0,1]; cheaper, less flat at the ends.
    static float SmoothStepFast(float t);
    static float SmoothIn(float t);
    // Mirror of SmoothIn: 1 at t = 0, 0 at t = 1.
    static float SmoothOut(float t);

    // 0 outside [fStartIn, fStartOut + fOutDelta], eases up over fInDelta, holds 1,
    // eases down over fOutDelta.
    static float SmoothInOutFactor(float fTime, float fStartIn, float fInDelta, float fStartOut, float fOutDelta);

    // These return the step to add, not the new value.
    static float StepToDesiredValue(float fCurr, float fDesired, float fMaxStep);
    static glm::vec3 StepToDesiredVector3(const glm::vec3& vCurr, const glm::vec3& vDesired, float fMaxStep);
    static glm::vec4 StepToDesiredColor(const glm::vec4& cCurr, const glm::vec4& cDesired, float fMaxStep);

    // Uniform in [0,1], both ends included; the caller owns the engine so runs are reproducible.
    static float Random01(std::mt19937& rng);

    // Fly-in (bIn) or fly-out of a piece between vOrgPos and vDisPos, fTimer seconds in.
    // Returns the covered fraction on arrival, the remaining fraction on departure, or -1
    // once departure reached the destination.
    // frame_time: the engine's current frame time.
    static float MoveHandler(bool bIn, const glm::vec3& vOrgPos, const glm::vec3& vDisPos, glm::vec3& vOutPos, float fSpeedFactor,
                             float fTimer, float frame_time);

    // Squash to 0.7 (bDown) or grow back to 1 with a springy settle; fSpeedFactor is unused
    // but kept so call sites match MoveHandler.
    // frame_time: the engine's current frame time.
    static float ScaleHandler(bool bDown, float fSpeedFactor, float fTimer, float frame_time);

    // Damped wobble around 1 that dies out after 1/3 s; zoom-out starts below 1, zoom-in above.
    static float ScaleHandler2(bool bZoomOut, float fTimer, float scaleAmp);

    // 2D test on x,y; intersection is zeroed when the segments miss.
    static bool LineSegmentsIntersection(const glm::vec3& p1, const glm::vec3& p2, const glm::vec3& p3, const glm::vec3& p4,
                                         glm::vec3& intersection);

    // Critically damped approach of target; velocity carries over between calls.
    static float SmoothDamp(float current, float target, float& velocity, float smooth_time, float max_speed, float dt);
    // Unlimited speed.
    static float SmoothDamp(float current, float target, float& velocity, float smooth_time, float dt);
    static glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smooth_time, float max_speed,
                                float dt);
    // Unlimited speed.
    static glm::vec3 SmoothDamp(glm::vec3 current, glm::vec3 target, glm::vec3& velocity, float smooth_time, float dt);

    // Degrees; takes the short way round, the result is not wrapped.
    static float SmoothDampAngle(float current, float target, float& velocity, float smooth_time, float max_speed, float dt);
    // Unlimited speed.
    static float SmoothDampAngle(float current, float target, float& velocity, float smooth_time, float dt);
};

}  // namespace Vask

namespace Tamprig {
// The toolkit must behave exactly like the game, so it shares the one implementation.
using Math = Vask::Math;
}  // namespace Tamprig
