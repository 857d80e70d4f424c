#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace engine::ads {

/// An event an advert raises, with any number of subscribers.
///
/// Thread-safe: the network raises it on its own thread while the frame loop subscribes or
/// clears. Clear() waits for a raise in progress on another thread, so once it returns no
/// handler of this signal runs any more. Handlers may subscribe to or raise signals themselves.
template <class... Args>
class AdSignal {
public:
    using Handler = std::function<void(Args...)>;

    void Subscribe(Handler handler) {
        std::lock_guard lock(m_mutex);
        m_handlers.push_back(std::move(handler));
    }

    void Clear() {
        std::lock_guard lock(m_mutex);
        m_handlers.clear();
    }

    bool HasSubscribers() const {
        std::lock_guard lock(m_mutex);
        return !m_handlers.empty();
    }

    void Raise(const Args&... args) const {
        std::lock_guard lock(m_mutex);
        // A copy: a handler may subscribe while it runs.
        const std::vector<Handler> handlers = m_handlers;
        for (const Handler& handler : handlers) handler(args...);
    }

private:
    mutable std::recursive_mutex m_mutex;
    std::vector<Handler> m_handlers;
};

}  // namespace engine::ads
