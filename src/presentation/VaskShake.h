#pragma once

#include <glm/vec3.hpp>

/// A one-second squash pulse: Shake starts it, OnUpdate (once per frame, by its owner)
/// returns the scale to apply.
class VaskShake {
public:
    static constexpr float SHAKE_MAGNITUBE = 0.5f;
    static constexpr float SHAKE_MAGNITUBE_LOSS = 0.5f;
    static constexpr float SHAKE_PERIOD = 0.6f;

    float m_timer = 0.0f;
    float m_magnitube = 0.0f;
    float m_lvlFactor = 0.0f;
    glm::vec3 m_orgPos{0.0f};

    void Shake(float lvl);
    /// Advances by the current world's frame time; (1, 1, 1) once the pulse is over.
    glm::vec3 OnUpdate();
    /// The same with an explicit frame time.
    glm::vec3 OnUpdate(float dt);
};
