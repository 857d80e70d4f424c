#pragma once

#include <deque>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/skeletal/SkeletonData.h"
#include "engine/skeletal/TrackEntry.h"

namespace engine::skeletal {

class Skeleton;

/// What plays on each track of one skeleton, and the notifications it raises.
///
/// - SetAnimation replaces what a track plays (and drops what was queued on it).
/// - AddAnimation queues behind the track's last entry: the new entry starts `delay` seconds
///   after that entry ends its playthrough in progress (its first one, if it has not started);
///   on an empty track it starts after `delay` seconds.
/// - Update raises a completion for every finished playthrough (every loop of a looping entry)
///   and an event for every keyed event passed, in time order; listeners are called after the
///   tracks have been advanced, so they may set or queue animations.
/// - Apply poses the skeleton from its setup pose, tracks in ascending order.
class AnimationState {
public:
    using CompleteListener = std::function<void(TrackEntry&)>;
    using EventListener = std::function<void(TrackEntry&, const EventKey&)>;
    using ListenerId = int;

    explicit AnimationState(SkeletonDataPtr data);

    /// The new entry, or nullptr when the skeleton has no animation of that name.
    TrackEntryPtr SetAnimation(int track, std::string_view name, bool loop);
    TrackEntryPtr AddAnimation(int track, std::string_view name, bool loop, float delay);
    /// The entry playing on a track (or waiting out its delay there), or nullptr.
    TrackEntry* GetCurrent(int track) const;
    /// Empties a track.
    void ClearTrack(int track);

    void Update(float dt);
    void Apply(Skeleton& skeleton) const;

    ListenerId AddCompleteListener(CompleteListener listener);
    void RemoveCompleteListener(ListenerId id);
    ListenerId AddEventListener(EventListener listener);
    void RemoveEventListener(ListenerId id);

private:
    struct Track {
        TrackEntryPtr current;
        std::deque<TrackEntryPtr> queue;
    };
    struct Notice {
        TrackEntryPtr entry;
        const EventKey* event;  // nullptr for a completion
    };

    Track& GetTrack(int track);
    void UpdateTrack(Track& track, float dt);
    /// Plays `entry` from its track time to `to`, noting events and completions in order.
    void Advance(const TrackEntryPtr& entry, float to);
    void Dispatch();

    SkeletonDataPtr m_data;
    std::vector<Track> m_tracks;
    std::vector<Notice> m_notices;
    std::vector<std::pair<ListenerId, CompleteListener>> m_completeListeners;
    std::vector<std::pair<ListenerId, EventListener>> m_eventListeners;
    ListenerId m_nextListener = 1;
};

}  // namespace engine::skeletal
