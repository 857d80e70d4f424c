#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <queue>
#include <thread>
#include <vector>

namespace engine::ads {

/// The network's own thread and its timed queue. Tasks fall due on a clock the frame loop
/// moves forward (the world's unscaled time), so latencies are in game-loop seconds however
/// fast a headless run goes; they run on the thread, never on the caller's.
///
/// In lockstep, a task runs only once the clock has been moved after it was posted: whatever
/// is posted during a frame is raised during the next Advance, while the frame loop waits.
class AdEventQueue {
public:
    explicit AdEventQueue(bool lockstep);
    ~AdEventQueue();
    AdEventQueue(const AdEventQueue&) = delete;
    AdEventQueue& operator=(const AdEventQueue&) = delete;

    /// Runs `task` on the thread once the clock reaches `due`. Any thread.
    void Post(double due, std::function<void()> task);
    /// Moves the clock; in lockstep, waits until every task due by `now` has run.
    void Advance(double now);
    /// Waits until every task due by the clock has run (tasks posted since the last Advance
    /// count too). Not from the queue's own thread.
    void WaitUntilIdle();
    double Now() const;
    std::thread::id ThreadId() const { return m_thread.get_id(); }

private:
    struct Task {
        double due;
        std::uint64_t sequence;  // keeps posting order among equal due times
        std::uint64_t epoch;     // the clock's move count when posted
        std::function<void()> run;
    };
    struct Later {
        bool operator()(const Task& a, const Task& b) const { return a.due != b.due ? a.due > b.due : a.sequence > b.sequence; }
    };

    void Loop();
    bool HasRunnable() const;
    void WaitIdleLocked(std::unique_lock<std::mutex>& lock);

    const bool m_lockstep;
    mutable std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::priority_queue<Task, std::vector<Task>, Later> m_tasks;
    double m_now = 0;
    std::uint64_t m_epoch = 0;
    std::uint64_t m_sequence = 0;
    bool m_running = false;
    bool m_stop = false;
    std::thread m_thread;  // last: starts once everything above exists
};

}  // namespace engine::ads
