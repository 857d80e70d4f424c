#include "engine/sdk/ads/internal/AdEventQueue.h"

namespace engine::ads {

AdEventQueue::AdEventQueue(bool lockstep) : m_lockstep(lockstep), m_thread([this] { Loop(); }) {}

AdEventQueue::~AdEventQueue() {
    {
        std::lock_guard lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    m_idle.notify_all();
    m_thread.join();
}

void AdEventQueue::Post(double due, std::function<void()> task) {
    {
        std::lock_guard lock(m_mutex);
        m_tasks.push(Task{due, m_sequence++, m_epoch, std::move(task)});
    }
    m_wake.notify_one();
}

void AdEventQueue::Advance(double now) {
    std::unique_lock lock(m_mutex);
    if (now > m_now) m_now = now;
    ++m_epoch;
    // Most frames have nothing due; waking the thread for them costs a system call a frame.
    if (HasRunnable()) m_wake.notify_one();
    if (m_lockstep) WaitIdleLocked(lock);
}

void AdEventQueue::WaitUntilIdle() {
    std::unique_lock lock(m_mutex);
    // A fresh epoch: tasks posted since the last move are released too.
    ++m_epoch;
    if (HasRunnable()) m_wake.notify_one();
    WaitIdleLocked(lock);
}

double AdEventQueue::Now() const {
    std::lock_guard lock(m_mutex);
    return m_now;
}

bool AdEventQueue::HasRunnable() const {
    if (m_tasks.empty()) return false;
    const Task& next = m_tasks.top();
    return next.due <= m_now && (!m_lockstep || next.epoch < m_epoch);
}

void AdEventQueue::WaitIdleLocked(std::unique_lock<std::mutex>& lock) {
    m_idle.wait(lock, [this] { return m_stop || (!m_running && !HasRunnable()); });
}

void AdEventQueue::Loop() {
    std::unique_lock lock(m_mutex);
    while (true) {
        m_wake.wait(lock, [this] { return m_stop || HasRunnable(); });
        if (m_stop) return;
        // Only the top is looked at: in lockstep an older task queued behind a newer, earlier
        // one waits for the next move, the same way on every run.
        Task task = m_tasks.top();
        m_tasks.pop();
        m_running = true;
        lock.unlock();
        task.run();
        lock.lock();
        m_running = false;
        if (!HasRunnable()) m_idle.notify_all();
    }
}

}  // namespace engine::ads
