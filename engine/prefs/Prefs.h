#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

class World;

// Key-value preferences. A key holds either an int or a string; reading it as the
// other kind gives the default. Not thread-safe: use from the game thread.
class Prefs {
public:
    using Value = std::variant<int, std::string>;
    /// `saved` is false when the backend could not store the value durably (it is still
    /// readable for this session).
    using WriteObserver = std::function<void(std::string_view key, const Value& value, bool saved)>;

    virtual ~Prefs();

    /// The world's preferences.
    static Prefs& Of(const World& world);

    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // Every key argument must be non-empty (std::invalid_argument otherwise).
    int GetInt(std::string_view key, int default_value) const;
    void SetInt(std::string_view key, int value);
    std::string GetString(std::string_view key, std::string_view default_value) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);
    void DeleteAll();
    // Flushes pending writes; a no-op for backends whose writes are already durable.
    void Save();

    // Called after every SetInt/SetString, once the value is readable; empty to stop.
    void SetWriteObserver(WriteObserver observer);

protected:
    Prefs() = default;

    // Hooks for backends; keys are already validated. The stores return false when the value
    // could not be saved (it must still be readable for this session).
    virtual const Value* Find(std::string_view key) const = 0;
    virtual bool StoreInt(std::string_view key, int value) = 0;
    virtual bool StoreString(std::string_view key, std::string_view value) = 0;
    virtual void Erase(std::string_view key) = 0;
    virtual void EraseAll() = 0;
    virtual void Flush();

private:
    WriteObserver m_observer;
};

}  // namespace engine
