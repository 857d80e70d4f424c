#include "engine/skeletal/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/skeletal/Skeleton.h"

namespace engine::skeletal {

namespace {

/// Track time at which the playthrough in progress ends (now, for a finished one-shot).
float PlaythroughEnd(const TrackEntry& e) {
    const float d = e.GetAnimation().m_duration;
    const float t = e.GetTrackTime();
    if (d <= 0.0f) return t;
    if (!e.GetLoop()) return std::max(d, t);
    if (t <= 0.0f) return d;
    return std::ceil(t / d) * d;
}

}  // namespace

AnimationState::AnimationState(SkeletonDataPtr data) : m_data(std::move(data)) {
    if (!m_data) throw std::invalid_argument("AnimationState needs its skeleton asset");
}

AnimationState::Track& AnimationState::GetTrack(int track) {
    if (track < 0) throw std::invalid_argument("track index " + std::to_string(track) + " is negative");
    if (static_cast<std::size_t>(track) >= m_tracks.size()) m_tracks.resize(static_cast<std::size_t>(track) + 1);
    return m_tracks[static_cast<std::size_t>(track)];
}

TrackEntryPtr AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const Animation* animation = m_data->FindAnimation(name);
    if (!animation) return nullptr;
    Track& t = GetTrack(track);
    t.queue.clear();
    t.current = std::make_shared<TrackEntry>(*animation, track, loop);
    return t.current;
}

TrackEntryPtr AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const Animation* animation = m_data->FindAnimation(name);
    if (!animation) return nullptr;
    Track& t = GetTrack(track);
    auto entry = std::make_shared<TrackEntry>(*animation, track, loop);
    entry->m_delay = std::max(delay, 0.0f);
    if (!t.current) {
        entry->m_delayLeft = entry->m_delay;
        t.current = entry;
        return entry;
    }
    // Only the entry playing now has a known end; the others get theirs when they start.
    if (t.queue.empty()) t.current->m_switchAt = PlaythroughEnd(*t.current) + entry->m_delay;
    t.queue.push_back(entry);
    return entry;
}

TrackEntry* AnimationState::GetCurrent(int track) const {
    if (track < 0 || static_cast<std::size_t>(track) >= m_tracks.size()) return nullptr;
    return m_tracks[static_cast<std::size_t>(track)].current.get();
}

void AnimationState::ClearTrack(int track) {
    if (track < 0 || static_cast<std::size_t>(track) >= m_tracks.size()) return;
    m_tracks[static_cast<std::size_t>(track)] = Track{};
}

void AnimationState::Update(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    for (Track& track : m_tracks) UpdateTrack(track, dt);
    Dispatch();
}

void AnimationState::UpdateTrack(Track& track, float dt) {
    float remaining = dt;
    while (track.current) {
        TrackEntry& e = *track.current;
        if (e.m_delayLeft > 0.0f) {
            const float used = std::min(remaining, e.m_delayLeft);
            e.m_delayLeft -= used;
            remaining -= used;
            if (e.m_delayLeft > 0.0f) return;
        }
        const float target = e.m_trackTime + remaining;
        if (track.queue.empty() || target < e.m_switchAt) {
            Advance(track.current, target);
            return;
        }
        Advance(track.current, e.m_switchAt);
        remaining = target - e.m_switchAt;
        track.current = track.queue.front();
        track.queue.pop_front();
        if (!track.queue.empty()) track.current->m_switchAt = PlaythroughEnd(*track.current) + track.queue.front()->m_delay;
    }
}

void AnimationState::Advance(const TrackEntryPtr& entry, float to) {
    TrackEntry& e = *entry;
    const Animation& anim = e.GetAnimation();
    const float from = e.m_trackTime;
    const float d = anim.m_duration;
    const bool first = !e.m_advanced;
    e.m_advanced = true;
    e.m_trackTime = to;

    auto passed = [&](float t) { return (t > from || (first && t >= from)) && t <= to; };
    if (d <= 0.0f) {
        if (first)
            for (const EventKey& ev : anim.m_events) m_notices.push_back({entry, &ev});
        if (first || e.m_loop) {
            ++e.m_completeCount;
            m_notices.push_back({entry, nullptr});
        }
        return;
    }
    const int first_cycle = e.m_loop ? static_cast<int>(std::floor(from / d)) : 0;
    const int last_cycle = e.m_loop ? static_cast<int>(std::floor(to / d)) : 0;
    for (int cycle = first_cycle; cycle <= last_cycle; ++cycle) {
        const float start = static_cast<float>(cycle) * d;
        for (const EventKey& ev : anim.m_events)
            if (passed(start + ev.time)) m_notices.push_back({entry, &ev});
        if (start + d > from && start + d <= to) {
            ++e.m_completeCount;
            m_notices.push_back({entry, nullptr});
        }
    }
}

void AnimationState::Dispatch() {
    std::vector<Notice> notices;
    notices.swap(m_notices);
    for (const Notice& n : notices) {
        if (n.event) {
            const auto listeners = m_eventListeners;  // a listener may remove itself
            for (const auto& [id, listener] : listeners) listener(*n.entry, *n.event);
        } else {
            const auto listeners = m_completeListeners;
            for (const auto& [id, listener] : listeners) listener(*n.entry);
        }
    }
}

void AnimationState::Apply(Skeleton& skeleton) const {
    skeleton.SetToSetupPose();
    for (const Track& track : m_tracks)
        if (track.current && track.current->m_delayLeft <= 0.0f)
            track.current->GetAnimation().Apply(skeleton, track.current->GetAnimationTime());
    skeleton.UpdateWorldTransform();
}

AnimationState::ListenerId AnimationState::AddCompleteListener(CompleteListener listener) {
    m_completeListeners.emplace_back(m_nextListener, std::move(listener));
    return m_nextListener++;
}

void AnimationState::RemoveCompleteListener(ListenerId id) {
    std::erase_if(m_completeListeners, [id](const auto& l) { return l.first == id; });
}

AnimationState::ListenerId AnimationState::AddEventListener(EventListener listener) {
    m_eventListeners.emplace_back(m_nextListener, std::move(listener));
    return m_nextListener++;
}

void AnimationState::RemoveEventListener(ListenerId id) {
    std::erase_if(m_eventListeners, [id](const auto& l) { return l.first == id; });
}

}  // namespace engine::skeletal
