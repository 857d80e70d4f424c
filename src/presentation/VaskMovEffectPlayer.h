#pragma once

#include <cstddef>
#include <vector>

#include "engine/assets/Fields.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "src/presentation/MovEffect.h"

/// The owner a movement effect needs: plays it along the line between two transforms, drives
/// it every frame, plays its sound moments through the audio manager and writes what happens
/// to the trace; once it finishes it plays again after m_interval seconds (never when negative).
///
/// Trace events: `effect_member` (`name`, `what`: "start", "end"), `effect_trigger` (`id`),
/// `effect_sound` (`sound`), `effect_finished` (`handle`).
class VaskMovEffectPlayer : public engine::Component {
public:
    engine::Ref<MovEffect> m_effect;
    engine::Ref<engine::Transform> m_from;
    engine::Ref<engine::Transform> m_to;
    /// Seconds between the end of one play and the next; negative: play once.
    float m_interval = 1;
    VINTREL_FIELDS(VaskMovEffectPlayer, m_effect, m_from, m_to, m_interval)

    /// Starts a play now (from where the two transforms stand).
    void PlayEffect();

protected:
    void OnStart() override;
    void OnUpdate() override;

private:
    /// What the player last saw of a member, to report changes once.
    struct Seen {
        bool started = false;
        bool running = false;
        std::vector<bool> sounds;
    };

    void Report(const MovEffect& effect);
    void ReportMember(const EffectHelper& helper, Seen& seen);

    std::vector<Seen> m_seen;
    std::size_t m_reported = 0;
    float m_wait = 0;
    bool m_finishedReported = false;
};
