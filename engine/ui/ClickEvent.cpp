#include "engine/ui/ClickEvent.h"

#include <algorithm>

namespace engine {

ClickEvent::ListenerId ClickEvent::AddListener(Listener listener) {
    const ListenerId id = m_nextId++;
    m_listeners.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
}

bool ClickEvent::RemoveListener(ListenerId id) {
    return std::erase_if(m_listeners, [id](const Entry& e) { return e.id == id; }) > 0;
}

void ClickEvent::Invoke() {
    // A snapshot: listeners that change the list must not disturb this round.
    const std::vector<Entry> snapshot = m_listeners;
    for (const Entry& e : snapshot)
        if (*e.call) (*e.call)();
}

}  // namespace engine
