#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

/// Listeners called, in the order they were added, when a button is clicked. Listeners may
/// add or remove listeners (their own too) while being called; changes apply from the next click.
class ClickEvent {
public:
    using Listener = std::function<void()>;
    using ListenerId = std::uint64_t;

    ListenerId AddListener(Listener listener);
    /// False when no such listener is registered.
    bool RemoveListener(ListenerId id);
    void RemoveAllListeners() { m_listeners.clear(); }
    std::size_t GetListenerCount() const { return m_listeners.size(); }
    void Invoke();

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Listener> call;
    };
    std::vector<Entry> m_listeners;
    ListenerId m_nextId = 1;
};

}  // namespace engine
