#include "src/presentation/VaskShake.h"

#include <cmath>

#include "engine/core/World.h"
#include "src/motion/Math.h"

void VaskShake::Shake(float lvl) {
    m_lvlFactor = lvl;
    m_timer = 0.0f;
    m_magnitube = SHAKE_MAGNITUBE;
}

glm::vec3 VaskShake::OnUpdate() {
    const engine::World* world = engine::World::Current();
    return OnUpdate(world ? world->GetTime().DeltaTime() : 0.0f);
}

glm::vec3 VaskShake::OnUpdate(float dt) {
    if (m_magnitube <= 0.0f) return glm::vec3(1.0f);
    m_timer += dt;
    m_magnitube -= dt * SHAKE_MAGNITUBE_LOSS;
    const float wave = std::sin(2.0f * Vask::Math::PIf * m_timer / SHAKE_PERIOD);
    const float a = 0.4f * m_magnitube * m_lvlFactor * wave * wave;
    return {1.0f + a, 1.0f - a, 1.0f};
}
