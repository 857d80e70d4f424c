#include "engine/prefs/Prefs.h"

#include <stdexcept>
#include <utility>

#include "engine/core/World.h"

namespace engine {

Prefs& Prefs::Of(const World& world) { return world.GetService<Prefs>(); }

namespace {

void RequireKey(std::string_view key) {
    if (key.empty()) {
        throw std::invalid_argument("Prefs: key must not be empty");
    }
}

}  // namespace

Prefs::~Prefs() = default;

int Prefs::GetInt(std::string_view key, int default_value) const {
    RequireKey(key);
    const Value* value = Find(key);
    const int* stored = value != nullptr ? std::get_if<int>(value) : nullptr;
    return stored != nullptr ? *stored : default_value;
}

void Prefs::SetInt(std::string_view key, int value) {
    RequireKey(key);
    const bool saved = StoreInt(key, value);
    if (m_observer) {
        m_observer(key, Value(value), saved);
    }
}

std::string Prefs::GetString(std::string_view key, std::string_view default_value) const {
    RequireKey(key);
    const Value* value = Find(key);
    const std::string* stored = value != nullptr ? std::get_if<std::string>(value) : nullptr;
    return stored != nullptr ? *stored : std::string(default_value);
}

void Prefs::SetString(std::string_view key, std::string_view value) {
    RequireKey(key);
    const bool saved = StoreString(key, value);
    if (m_observer) {
        m_observer(key, Value(std::string(value)), saved);
    }
}

bool Prefs::HasKey(std::string_view key) const {
    RequireKey(key);
    return Find(key) != nullptr;
}

void Prefs::DeleteKey(std::string_view key) {
    RequireKey(key);
    Erase(key);
}

void Prefs::DeleteAll() { EraseAll(); }

void Prefs::Save() { Flush(); }

void Prefs::SetWriteObserver(WriteObserver observer) { m_observer = std::move(observer); }

void Prefs::Flush() {}

}  // namespace engine
