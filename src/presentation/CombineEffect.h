#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "src/presentation/ValidationHelper.h"

namespace Tamprig {

/// All particle systems under one object played, stopped and reset as a single effect.
///
/// - The group's object is inactive until the first Play; Play activates it.
/// - Play on a group marked playing does nothing: restart with Stop(true) then Play.
/// - Stop(false) on a group not marked playing does nothing.
/// - Once no system reports playing, the group clears itself and deactivates its object.
class CombineEffect : public ValidationHelper {
public:
    bool m_isPlaying = false;
    std::vector<engine::Ref<engine::ParticleSystem>> m_particles;
    engine::Ref<engine::Transform> m_followObj;
    glm::vec3 m_offsetPos{0.0f};
    VINTREL_FIELDS_EXTEND(CombineEffect, ValidationHelper, m_particles)

    /// Plays where the group stands.
    void Play();
    /// Plays at `pos`, or following `followObj` at offset `pos` when it is given.
    void Play(const glm::vec3& pos, engine::Transform* followObj);
    void Stop(bool reset);
    bool IsPlaying() const { return m_isPlaying; }
    bool IsAnyParticlePlaying() const;
    /// Clears every system and switches the group off.
    void ResetMe();

    /// Collects the particle systems of the object and its active children.
    bool OnValidate() override;

protected:
    void OnUpdate() override;

private:
    void PlayAll();
};

}  // namespace Tamprig
