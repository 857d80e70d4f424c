#pragma once

#include "engine/prefs/Prefs.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine {

namespace detail {
struct SqliteDatabase;
}  // namespace detail

// Preferences in a SQLite file. Reads come from a cache loaded at open; every write is
// its own committed, synced transaction, so nothing is lost if the process dies after
// a Set call returns.
// A write that fails (a full disk) keeps the value readable for the session and reports
// false; the next write of the key tries the file again.
class SqlitePrefs final : public Prefs {
public:
    static constexpr int SCHEMA_VERSION = 1;

    // Never fails, so it gives the store rather than a Result: an unreadable file is moved
    // aside to "<file>.corrupt-<time>" and replaced by a fresh store; where no file can be
    // written the store lives in memory. Either way OpenNotice() tells the user what happened.
    static std::unique_ptr<SqlitePrefs> Open(const std::filesystem::path& file);

    ~SqlitePrefs() override;

    const std::filesystem::path& File() const;
    // False when the store fell back to memory and nothing will be saved.
    bool IsPersistent() const;
    // What the user must be told about how the file was opened; empty when it is in use as asked.
    const std::string& OpenNotice() const { return m_openNotice; }

protected:
    const Value* Find(std::string_view key) const override;
    bool StoreInt(std::string_view key, int value) override;
    bool StoreString(std::string_view key, std::string_view value) override;
    void Erase(std::string_view key) override;
    void EraseAll() override;

private:
    using Cache = std::map<std::string, Value, std::less<>>;

    SqlitePrefs(std::filesystem::path file, std::unique_ptr<detail::SqliteDatabase> database, Cache cache,
                std::string open_notice);

    // Tells the user of a failed write once per key; the count goes out when the store closes.
    void ReportWriteFailure(std::string_view key, const std::string& message);

    const std::filesystem::path m_file;
    const std::unique_ptr<detail::SqliteDatabase> m_database;  // null when in memory only
    Cache m_cache;
    const std::string m_openNotice;
    std::map<std::string, int, std::less<>> m_failedWrites;
};

}  // namespace engine
