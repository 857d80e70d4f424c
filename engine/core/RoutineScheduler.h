#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class Component;
class Time;

/// Runs the routines of all components of a world.
///
/// - Start runs a routine at once up to its first wait (so a started routine has done its
///   first step when Start returns).
/// - A routine never resumes in the same step that suspended it: a wait of one frame started
///   in an update resumes in the next frame's routine step.
/// - Stopping a running routine from inside itself lets it run to its next wait, then ends it.
class RoutineScheduler {
public:
    enum class Phase { Outside = 0, Frame = 1, EndOfFrame = 2 };

    explicit RoutineScheduler(const Time& time) : m_time(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineId Start(Component& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Component& owner);

    /// The step after the frame's updates: next-frame, time and condition waits.
    void ResumeFrameWaits();
    /// The step after drawing.
    void ResumeEndOfFrameWaits();

    /// Between frames a wait counts from the frame that comes next.
    void SetInFrame(bool in_frame) { m_inFrame = in_frame; }

    std::size_t Count() const;
    std::size_t CountFor(const Component& owner) const;

private:
    struct Entry {
        Routine::Handle handle;
        Component* owner;
        std::uint64_t id;
        bool stopped = false;
        bool running = false;
    };

    void ResumeDue(Phase phase);
    void Resume(std::size_t index);
    void Stamp(Entry& entry);
    bool IsDue(const Entry& entry, Phase phase) const;
    void Sweep();

    const Time& m_time;
    std::vector<Entry> m_entries;
    std::uint64_t m_nextId = 1;
    Phase m_phase = Phase::Outside;
    int m_depth = 0;  // nested resumes (a routine starting another)
    bool m_needsSweep = false;
    bool m_inFrame = false;
};

}  // namespace engine
