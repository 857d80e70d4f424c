#include "engine/core/RoutineScheduler.h"

#include "engine/core/Component.h"
#include "engine/core/Time.h"

namespace engine {

RoutineScheduler::~RoutineScheduler() {
    for (Entry& e : m_entries)
        if (e.handle) e.handle.destroy();
}

RoutineId RoutineScheduler::Start(Component& owner, Routine routine) {
    Routine::Handle handle = routine.Release();
    if (!handle) return {};
    const std::uint64_t id = m_nextId++;
    m_entries.push_back({handle, &owner, id});
    Resume(m_entries.size() - 1);
    return {id};
}

void RoutineScheduler::Resume(std::size_t index) {
    // Entries are only appended while a routine runs (sweeping waits for depth 0), so the
    // index stays valid even if the vector grows.
    Routine::Handle handle = m_entries[index].handle;
    m_entries[index].running = true;
    ++m_depth;
    handle.resume();
    --m_depth;
    Entry& entry = m_entries[index];
    entry.running = false;
    auto& promise = handle.promise();
    if (handle.done() || entry.stopped) {
        entry.stopped = true;
        m_needsSweep = true;
        if (promise.error) {
            auto error = promise.error;
            promise.error = nullptr;
            if (m_depth == 0) Sweep();
            std::rethrow_exception(error);
        }
        return;
    }
    Stamp(entry);
}

void RoutineScheduler::Stamp(Entry& entry) {
    RoutineWait& wait = entry.handle.promise().wait;
    if (wait.stamped) return;
    wait.stamped = true;
    wait.since_frame = m_inFrame ? m_time.FrameCount() : m_time.FrameCount() - 1;
    wait.since_phase = static_cast<int>(m_phase);
    if (wait.kind == RoutineWait::Kind::Seconds) wait.until_time += m_time.GameTime();
}

bool RoutineScheduler::IsDue(const Entry& entry, Phase phase) const {
    const RoutineWait& wait = entry.handle.promise().wait;
    const std::int64_t frame = m_time.FrameCount();
    if (phase == Phase::EndOfFrame) {
        if (wait.kind != RoutineWait::Kind::EndOfFrame) return false;
        // Suspended before this frame's end-of-frame step (or in an earlier frame).
        return wait.since_frame < frame || wait.since_phase != static_cast<int>(Phase::EndOfFrame);
    }
    if (wait.since_frame >= frame) return false;
    switch (wait.kind) {
        case RoutineWait::Kind::NextFrame: return true;
        case RoutineWait::Kind::Seconds: return m_time.GameTime() >= wait.until_time;
        case RoutineWait::Kind::Until: return !wait.ready || wait.ready();
        default: return false;
    }
}

void RoutineScheduler::ResumeFrameWaits() { ResumeDue(Phase::Frame); }

void RoutineScheduler::ResumeEndOfFrameWaits() { ResumeDue(Phase::EndOfFrame); }

void RoutineScheduler::ResumeDue(Phase phase) {
    m_phase = phase;
    // Index loop: routines started during this step append and are not due yet.
    const std::size_t count = m_entries.size();
    for (std::size_t i = 0; i < count && i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (e.stopped || e.running || !e.owner->IsAlive()) continue;
        if (!IsDue(e, phase)) continue;
        e.handle.promise().wait = {};
        Resume(i);
    }
    m_phase = Phase::Outside;
    Sweep();
}

void RoutineScheduler::Stop(RoutineId id) {
    for (Entry& e : m_entries)
        if (e.id == id.value) {
            e.stopped = true;
            m_needsSweep = true;
        }
    if (m_depth == 0 && m_phase == Phase::Outside) Sweep();
}

void RoutineScheduler::StopAll(const Component& owner) {
    for (Entry& e : m_entries)
        if (e.owner == &owner) {
            e.stopped = true;
            m_needsSweep = true;
        }
    if (m_depth == 0 && m_phase == Phase::Outside) Sweep();
}

void RoutineScheduler::Sweep() {
    if (!m_needsSweep || m_depth > 0) return;
    m_needsSweep = false;
    std::size_t out = 0;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (e.stopped && !e.running) {
            e.handle.destroy();
            continue;
        }
        if (out != i) m_entries[out] = e;
        ++out;
    }
    m_entries.resize(out);
}

std::size_t RoutineScheduler::Count() const {
    std::size_t n = 0;
    for (const Entry& e : m_entries) n += !e.stopped;
    return n;
}

std::size_t RoutineScheduler::CountFor(const Component& owner) const {
    std::size_t n = 0;
    for (const Entry& e : m_entries) n += !e.stopped && e.owner == &owner;
    return n;
}

}  // namespace engine
