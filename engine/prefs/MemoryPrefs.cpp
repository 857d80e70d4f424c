#include "engine/prefs/MemoryPrefs.h"

namespace engine {

const Prefs::Value* MemoryPrefs::Find(std::string_view key) const {
    const auto found = m_values.find(key);
    return found != m_values.end() ? &found->second : nullptr;
}

bool MemoryPrefs::StoreInt(std::string_view key, int value) {
    m_values.insert_or_assign(std::string(key), Value(value));
    return true;
}

bool MemoryPrefs::StoreString(std::string_view key, std::string_view value) {
    m_values.insert_or_assign(std::string(key), Value(std::string(value)));
    return true;
}

void MemoryPrefs::Erase(std::string_view key) {
    const auto found = m_values.find(key);
    if (found != m_values.end()) {
        m_values.erase(found);
    }
}

void MemoryPrefs::EraseAll() { m_values.clear(); }

}  // namespace engine
