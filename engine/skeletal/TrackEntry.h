#pragma once

#include <memory>

#include "engine/skeletal/Animation.h"

namespace engine::skeletal {

/// One animation played (or waiting to play) on a track of an animation state.
class TrackEntry {
public:
    TrackEntry(const Animation& animation, int track, bool loop) : m_animation(&animation), m_track(track), m_loop(loop) {}

    const Animation& GetAnimation() const { return *m_animation; }
    int GetTrackIndex() const { return m_track; }
    bool GetLoop() const { return m_loop; }
    /// Seconds played, counting every loop.
    float GetTrackTime() const { return m_trackTime; }
    /// Finished playthroughs (every loop for a looping entry).
    int GetCompleteCount() const { return m_completeCount; }
    /// A one-shot entry that has reached its end.
    bool IsComplete() const { return !m_loop && m_completeCount > 0; }
    /// The time within the animation that is shown: wrapped for loops, held at the end otherwise.
    float GetAnimationTime() const;

private:
    friend class AnimationState;

    const Animation* m_animation;
    int m_track;
    bool m_loop;
    float m_trackTime = 0.0f;
    float m_delayLeft = 0.0f;  // an entry queued on an empty track waits this long
    float m_delay = 0.0f;      // after the entry before it has ended its playthrough
    float m_switchAt = 0.0f;   // track time at which the queued entry behind this one takes over
    int m_completeCount = 0;
    bool m_advanced = false;  // has played a first step (an event keyed at 0 fires once on it)
};

using TrackEntryPtr = std::shared_ptr<TrackEntry>;

}  // namespace engine::skeletal
