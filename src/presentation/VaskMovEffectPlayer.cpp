#include "src/presentation/VaskMovEffectPlayer.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/core/World.h"
#include "src/audio/VaskAudioManager.h"

VINTREL_COMPONENT(VaskMovEffectPlayer)

void VaskMovEffectPlayer::PlayEffect() {
    MovEffect* effect = m_effect.Get();
    if (!effect) {
        GetWorld().GetLog().Error("VaskMovEffectPlayer \"" + GetName() + "\": no m_effect to play");
        return;
    }
    effect->Play(0);
    if (m_from && m_to) effect->SetFromToPos(m_from->GetPosition(), m_to->GetPosition());
    m_seen.assign(effect->m_spellHelpers.size(), Seen{});
    m_reported = 0;
    m_finishedReported = false;
}

void VaskMovEffectPlayer::OnStart() { PlayEffect(); }

void VaskMovEffectPlayer::OnUpdate() {
    MovEffect* effect = m_effect.Get();
    if (!effect) return;
    const float dt = GetWorld().GetTime().DeltaTime();
    if (effect->IsFinished()) {
        if (m_interval < 0) return;
        m_wait += dt;
        if (m_wait < m_interval) return;
        m_wait = 0;
        PlayEffect();
    }
    effect->OnUpdate(dt);
    Report(*effect);
}

void VaskMovEffectPlayer::Report(const MovEffect& effect) {
    engine::World& world = GetWorld();
    for (std::size_t i = 0; i < effect.m_spellHelpers.size() && i < m_seen.size(); ++i)
        if (const EffectHelper* helper = effect.m_spellHelpers[i].Get()) ReportMember(*helper, m_seen[i]);
    const std::vector<EffectTrigger>& fired = effect.GetActivatedTriggers();
    for (; m_reported < fired.size(); ++m_reported) world.TraceEvent("effect_trigger", {{"id", fired[m_reported].m_effectID}});
    if (effect.IsFinished() && !m_finishedReported) {
        m_finishedReported = true;
        world.TraceEvent("effect_finished", {{"handle", effect.GetHandle()}});
    }
}

void VaskMovEffectPlayer::ReportMember(const EffectHelper& helper, Seen& seen) {
    engine::World& world = GetWorld();
    if (helper.m_started && !seen.started) world.TraceEvent("effect_member", {{"name", helper.m_name}, {"what", "start"}});
    if (seen.running && !helper.m_running) world.TraceEvent("effect_member", {{"name", helper.m_name}, {"what", "end"}});
    seen.started = helper.m_started;
    seen.running = helper.m_running;
    seen.sounds.resize(helper.m_soundTriggers.size(), false);
    for (std::size_t i = 0; i < helper.m_soundTriggers.size(); ++i) {
        const EffectSoundTrigger& sound = helper.m_soundTriggers[i];
        if (sound.m_bSoundTriggered && !seen.sounds[i]) {
            world.TraceEvent("effect_sound", {{"sound", sound.m_soundEvent}});
            Vask::VaskAudioManager::Play(sound.m_soundEvent, 1.0f, 0.0f, sound.m_loop);
        }
        seen.sounds[i] = sound.m_bSoundTriggered;
    }
}
