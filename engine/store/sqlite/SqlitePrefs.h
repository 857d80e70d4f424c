#pragma once

#include "engine/prefs/Prefs.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine {

namespace detail {
struct SqliteDatabase;
} // namespace detail

// Preferences in a SQLite file. Reads come from a cache loaded at open; every write is
// its own committed, synced transaction, so nothing is lost if the process dies after
// a Set call returns.
// A write that fails (a full disk) keeps the value readable for the session and reports
// false; the next write of the key tries the file again.
class SqlitePrefs final : public Prefs {
public:
    struct OpenResult {
        std::unique_ptr<SqlitePrefs> prefs; // never null
        std::string error;                  // empty when the file is in use as asked
    };

    static constexpr int SCHEMA_VERSION = 1;

    // Never fails: an unreadable file is moved aside to "<file>.corrupt-<time>" and
    // replaced by a fresh store; where no file can be written the store lives in memory.
    // Either way `error` tells the user what happened.
    static OpenResult Open(const std::filesystem::path& file);

    ~SqlitePrefs() override;

    const std::filesystem::path& File() const;
    // False when the store fell back to memory and nothing will be saved.
    bool IsPersistent() const;

protected:
    const Value* Find(std::string_view key) const override;
    bool StoreInt(std::string_view key, int value) override;
    bool StoreString(std::string_view key, std::string_view value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;

private:
    using Cache = std::map<std::string, Value, std::less<>>;

    SqlitePrefs(std::filesystem::path file, std::unique_ptr<detail::SqliteDatabase> database,
                Cache cache);

    // Tells the user of a failed write once per key; the count goes out when the store closes.
    void ReportWriteFailure(std::string_view key, const std::string& message);

    const std::filesystem::path m_file;
    const std::unique_ptr<detail::SqliteDatabase> m_database; // null when in memory only
    Cache m_cache;
    std::map<std::string, int, std::less<>> m_failedWrites;
};

} // namespace engine
