#include "engine/store/sqlite/SqlitePrefs.h"

#include <sqlite3.h>

#include <array>
#include <climits>
#include <cstdint>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "engine/store/sqlite/SqliteFile.h"
#include "engine/store/sqlite/SqliteHandles.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using ValueMap = std::map<std::string, Prefs::Value, std::less<>>;

using sqlite::DbHandle;
using sqlite::SqliteFile;
using sqlite::Statement;

// Short enough not to stall a frame, long enough to ride out another connection's checkpoint.
constexpr int BUSY_TIMEOUT_MS = 100;

constexpr const char* MEMORY_ONLY = "preferences are kept in memory for this session only";

// STRICT and the CHECKs keep a foreign writer from storing rows the cache cannot represent.
constexpr const char* CREATE_SCHEMA =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE IF NOT EXISTS prefs("
    " key TEXT PRIMARY KEY NOT NULL CHECK (key <> ''),"
    " int_value INTEGER,"
    " text_value TEXT,"
    " CHECK ((int_value IS NULL) <> (text_value IS NULL))"
    ") STRICT;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(SqlitePrefs::SCHEMA_VERSION == 1, "CREATE_SCHEMA writes user_version 1");

constexpr const char* UPSERT_SQL =
    "INSERT INTO prefs(key, int_value, text_value) VALUES(?1, ?2, ?3)"
    " ON CONFLICT(key) DO UPDATE SET int_value = excluded.int_value,"
    " text_value = excluded.text_value";
constexpr const char* ERASE_SQL = "DELETE FROM prefs WHERE key = ?1";
constexpr const char* ERASE_ALL_SQL = "DELETE FROM prefs";

struct Failure {
    bool content = false;  // the file itself is unusable, as opposed to the environment refusing
    std::string message;
};

struct Attempt {
    DbHandle db;
    Statement upsert;
    Statement erase;
    Statement erase_all;
    ValueMap values;
    std::optional<Failure> failure;
};

Failure ReadFailure(sqlite3* db, int rc) {
    return Failure{!SqliteFile::IsEnvironmental(rc), db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
}

Failure WriteFailure(sqlite3* db) { return Failure{false, sqlite3_errmsg(db)}; }

int Prepare(sqlite3* db, const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    return rc;
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text != nullptr ? std::string(text, sqlite3_column_bytes(statement, column)) : std::string();
}

// Runs a query whose first row's first column is an integer.
std::optional<Failure> QueryInt(sqlite3* db, const char* sql, std::int64_t& out) {
    Statement statement;
    int rc = Prepare(db, sql, statement);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement.get());
    }
    if (rc != SQLITE_ROW) {
        return ReadFailure(db, rc);
    }
    out = sqlite3_column_int64(statement.get(), 0);
    return std::nullopt;
}

std::optional<Failure> CheckIntegrity(sqlite3* db) {
    Statement statement;
    int rc = Prepare(db, "PRAGMA quick_check", statement);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement.get());
    }
    if (rc != SQLITE_ROW) {
        return ReadFailure(db, rc);
    }
    const std::string verdict = ColumnText(statement.get(), 0);
    if (verdict != "ok") {
        return Failure{true, "integrity check failed: " + verdict};
    }
    return std::nullopt;
}

std::optional<Failure> CheckColumns(sqlite3* db) {
    struct Column {
        const char* name;
        const char* type;
        int pk;
    };
    constexpr std::array<Column, 3> EXPECTED{{{"key", "TEXT", 1}, {"int_value", "INTEGER", 0}, {"text_value", "TEXT", 0}}};
    Statement statement;
    int rc = Prepare(db, "SELECT name, upper(type), pk FROM pragma_table_info('prefs') ORDER BY cid", statement);
    if (rc != SQLITE_OK) {
        return ReadFailure(db, rc);
    }
    std::size_t count = 0;
    while ((rc = sqlite3_step(statement.get())) == SQLITE_ROW) {
        const bool matches = count < EXPECTED.size() && ColumnText(statement.get(), 0) == EXPECTED[count].name &&
                             ColumnText(statement.get(), 1) == EXPECTED[count].type &&
                             sqlite3_column_int(statement.get(), 2) == EXPECTED[count].pk;
        if (!matches) {
            return Failure{true, "table prefs has unexpected columns"};
        }
        ++count;
    }
    if (rc != SQLITE_DONE) {
        return ReadFailure(db, rc);
    }
    if (count != EXPECTED.size()) {
        return Failure{true, count == 0 ? "table prefs is missing" : "table prefs has unexpected columns"};
    }
    return std::nullopt;
}

// Fills `values` only when every row loaded: a partial store must not pass for the whole.
std::optional<Failure> LoadValues(sqlite3* db, ValueMap& values) {
    ValueMap loaded;
    Statement statement;
    int rc = Prepare(db, "SELECT key, int_value, text_value FROM prefs", statement);
    if (rc != SQLITE_OK) {
        return ReadFailure(db, rc);
    }
    sqlite3_stmt* row = statement.get();
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        const int int_type = sqlite3_column_type(row, 1);
        const int text_type = sqlite3_column_type(row, 2);
        std::string key = ColumnText(row, 0);
        if (sqlite3_column_type(row, 0) != SQLITE_TEXT || key.empty()) {
            return Failure{true, "a row has no valid key"};
        }
        if (int_type == SQLITE_INTEGER && text_type == SQLITE_NULL) {
            const std::int64_t number = sqlite3_column_int64(row, 1);
            if (number < INT_MIN || number > INT_MAX) {
                return Failure{true, "value of \"" + key + "\" is out of range"};
            }
            loaded.insert_or_assign(std::move(key), Prefs::Value(static_cast<int>(number)));
        } else if (int_type == SQLITE_NULL && text_type == SQLITE_TEXT) {
            loaded.insert_or_assign(std::move(key), Prefs::Value(ColumnText(row, 2)));
        } else {
            return Failure{true, "value of \"" + key + "\" is neither one integer nor one text"};
        }
    }
    if (rc != SQLITE_DONE) {
        return ReadFailure(db, rc);
    }
    values = std::move(loaded);
    return std::nullopt;
}

// Reads and validates the store without writing to it, so a file we then move aside keeps
// its original bytes. Sets `fresh` when the file holds no database yet.
std::optional<Failure> ReadStore(sqlite3* db, ValueMap& values, bool& fresh) {
    std::int64_t version = 0;
    std::int64_t tables = 0;
    if (auto failure = QueryInt(db, "PRAGMA user_version", version)) {
        return failure;
    }
    if (auto failure = QueryInt(db, "SELECT count(*) FROM sqlite_schema", tables)) {
        return failure;
    }
    fresh = version == 0 && tables == 0;
    if (fresh) {
        return std::nullopt;
    }
    if (version != SqlitePrefs::SCHEMA_VERSION) {
        return Failure{true, version == 0 ? "it is a SQLite database of another kind"
                                          : "unsupported schema version " + std::to_string(version)};
    }
    if (auto failure = CheckIntegrity(db)) {
        return failure;
    }
    if (auto failure = CheckColumns(db)) {
        return failure;
    }
    return LoadValues(db, values);
}

std::optional<Failure> PrepareForWrites(Attempt& attempt, bool fresh) {
    sqlite3* db = attempt.db.get();
    if (sqlite3_db_readonly(db, "main") == 1) {
        return Failure{false, "the file is read-only"};
    }
    // WAL with synchronous=FULL: each commit appends to the log and fsyncs it once, so a
    // returned write survives a kill or a power cut, at one sync per write instead of the
    // rollback journal's several. (NORMAL would skip that sync and lose commits on power
    // loss.) Should a file system refuse WAL, the mode stays as it was, which FULL keeps
    // durable too, only slower.
    Statement statement;
    int rc = Prepare(db, "PRAGMA journal_mode = WAL", statement);
    if (rc == SQLITE_OK) {
        rc = sqlite3_step(statement.get());
    }
    if (rc != SQLITE_ROW) {
        return WriteFailure(db);
    }
    statement.reset();
    if (sqlite3_exec(db, "PRAGMA synchronous = FULL", nullptr, nullptr, nullptr) != SQLITE_OK) {
        return WriteFailure(db);
    }
    if (fresh && sqlite3_exec(db, CREATE_SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Failure failure = WriteFailure(db);
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return failure;
    }
    if (Prepare(db, UPSERT_SQL, attempt.upsert) != SQLITE_OK || Prepare(db, ERASE_SQL, attempt.erase) != SQLITE_OK ||
        Prepare(db, ERASE_ALL_SQL, attempt.erase_all) != SQLITE_OK) {
        return WriteFailure(db);
    }
    return std::nullopt;
}

Attempt TryOpen(const fs::path& file) {
    Attempt attempt;
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    attempt.db.reset(raw);
    if (rc != SQLITE_OK) {
        attempt.failure = ReadFailure(raw, rc);
        return attempt;
    }
    sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS);
    // Until the file proves usable, closing must not fold a leftover WAL into it: a file
    // moved aside keeps its original bytes, and its WAL moves along with it.
    sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    bool fresh = false;
    attempt.failure = ReadStore(raw, attempt.values, fresh);
    if (!attempt.failure) {
        attempt.failure = PrepareForWrites(attempt, fresh);
    }
    if (!attempt.failure) {
        sqlite3_db_config(raw, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    }
    return attempt;
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    if (text.size() > static_cast<std::size_t>(INT_MAX)) {
        throw std::length_error("SqlitePrefs: key or value too long");
    }
    // An empty view may have a null data(), which SQLite would bind as NULL, not "".
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
}

// Runs a bound write statement; returns SQLite's message when it fails.
std::optional<std::string> RunWrite(sqlite3* db, sqlite3_stmt* statement) {
    const int rc = sqlite3_step(statement);
    std::optional<std::string> error;
    if (rc != SQLITE_DONE) {
        error = sqlite3_errmsg(db);
    }
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    return error;
}

}  // namespace

namespace detail {

struct SqliteDatabase {
    DbHandle db;  // declared first so the statements are finalized before it closes
    Statement upsert;
    Statement erase;
    Statement erase_all;
};

}  // namespace detail

SqlitePrefs::SqlitePrefs(fs::path file, std::unique_ptr<detail::SqliteDatabase> database, Cache cache, std::string open_notice)
    : m_file(std::move(file)), m_database(std::move(database)), m_cache(std::move(cache)), m_openNotice(std::move(open_notice)) {}

SqlitePrefs::~SqlitePrefs() {
    for (const auto& [key, count] : m_failedWrites) {
        std::cerr << "Prefs: " << count << (count == 1 ? " write" : " writes") << " of \"" << key << "\" to "
                  << SqliteFile::Quote(m_file) << " failed this session\n";
    }
}

void SqlitePrefs::ReportWriteFailure(std::string_view key, const std::string& message) {
    auto [entry, first] = m_failedWrites.try_emplace(std::string(key), 0);
    ++entry->second;
    if (first) {
        std::cerr << "Prefs: could not write \"" << key << "\" to " << SqliteFile::Quote(m_file) << ": " << message
                  << " (the value is kept for this session; later writes of it are tried again)\n";
    }
}

std::unique_ptr<SqlitePrefs> SqlitePrefs::Open(const fs::path& file) {
    const auto in_memory = [&file](ValueMap values, const std::string& problem) {
        return std::unique_ptr<SqlitePrefs>(
            new SqlitePrefs(file, nullptr, std::move(values), problem + "; " + MEMORY_ONLY + "."));
    };
    const auto persistent = [&file](Attempt& attempt, std::string notice) {
        auto database = std::make_unique<detail::SqliteDatabase>(detail::SqliteDatabase{
            std::move(attempt.db), std::move(attempt.upsert), std::move(attempt.erase), std::move(attempt.erase_all)});
        return std::unique_ptr<SqlitePrefs>(
            new SqlitePrefs(file, std::move(database), std::move(attempt.values), std::move(notice)));
    };

    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) {
            return in_memory({}, "Preferences folder " + SqliteFile::Quote(file.parent_path()) + " could not be created (" +
                                     ec.message() + ")");
        }
    }
    const bool existed = SqliteFile::Exists(file);
    const std::string subject = "Preferences file " + SqliteFile::Quote(file);
    if (!existed) {
        // A failure here shows again, with SQLite's words, when the file is opened.
        SqliteFile::CreatePrivate(file);
    }

    Attempt first = TryOpen(file);
    if (!first.failure) {
        return persistent(first, {});
    }
    // Only a file that exists and is itself at fault is moved; a busy, read-only or full
    // location keeps it, and the session runs on whatever could be loaded.
    if (!first.failure->content || !existed) {
        first.db.reset();
        return in_memory(std::move(first.values),
                         subject + (existed ? " could not be used (" : " could not be created (") + first.failure->message + ")");
    }
    const std::string problem = first.failure->message;
    first = Attempt{};  // closes the handle before the files move
    const auto moved = SqliteFile::MoveAside(file);
    if (!moved.Ok()) {
        return in_memory({}, subject + " could not be read (" + problem + ") nor moved aside (" + moved.Error() + ")");
    }
    const std::string what =
        subject + " could not be read (" + problem + "); it was moved to " + SqliteFile::Quote(moved.Value());
    SqliteFile::CreatePrivate(file);
    Attempt fresh = TryOpen(file);
    if (fresh.failure) {
        return in_memory({}, what + ", but a fresh store could not be created (" + fresh.failure->message + ")");
    }
    return persistent(fresh, what + " and a fresh, empty store was started.");
}

const fs::path& SqlitePrefs::File() const { return m_file; }

bool SqlitePrefs::IsPersistent() const { return m_database != nullptr; }

const Prefs::Value* SqlitePrefs::Find(std::string_view key) const {
    const auto found = m_cache.find(key);
    return found != m_cache.end() ? &found->second : nullptr;
}

bool SqlitePrefs::StoreInt(std::string_view key, int value) {
    m_cache.insert_or_assign(std::string(key), Value(value));
    if (m_database) {
        sqlite3_stmt* statement = m_database->upsert.get();
        BindText(statement, 1, key);
        sqlite3_bind_int(statement, 2, value);
        sqlite3_bind_null(statement, 3);
        if (const auto error = RunWrite(m_database->db.get(), statement)) {
            ReportWriteFailure(key, *error);
            return false;
        }
    }
    return m_database != nullptr;
}

bool SqlitePrefs::StoreString(std::string_view key, std::string_view value) {
    m_cache.insert_or_assign(std::string(key), Value(std::string(value)));
    if (m_database) {
        sqlite3_stmt* statement = m_database->upsert.get();
        BindText(statement, 1, key);
        sqlite3_bind_null(statement, 2);
        BindText(statement, 3, value);
        if (const auto error = RunWrite(m_database->db.get(), statement)) {
            ReportWriteFailure(key, *error);
            return false;
        }
    }
    return m_database != nullptr;
}

void SqlitePrefs::Erase(std::string_view key) {
    const auto found = m_cache.find(key);
    if (found != m_cache.end()) {
        m_cache.erase(found);
    }
    if (m_database) {
        sqlite3_stmt* statement = m_database->erase.get();
        BindText(statement, 1, key);
        if (const auto error = RunWrite(m_database->db.get(), statement)) {
            ReportWriteFailure(key, *error);
        }
    }
}

void SqlitePrefs::EraseAll() {
    m_cache.clear();
    if (m_database) {
        if (const auto error = RunWrite(m_database->db.get(), m_database->erase_all.get())) {
            ReportWriteFailure("(all keys)", *error);
        }
    }
}

}  // namespace engine
