#pragma once

#include "engine/prefs/Prefs.h"

#include <map>
#include <string>

namespace engine {

// Preferences held in memory only: for tests and headless runs without a data folder.
class MemoryPrefs final : public Prefs {
public:
    MemoryPrefs() = default;

protected:
    const Value* Find(std::string_view key) const override;
    bool StoreInt(std::string_view key, int value) override;
    bool StoreString(std::string_view key, std::string_view value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;

private:
    std::map<std::string, Value, std::less<>> m_values;
};

}  // namespace engine
