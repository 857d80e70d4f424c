#include "engine/store/sqlite/AnalyticsStore.h"

#include <sqlite3.h>

#include <optional>
#include <system_error>
#include <utility>

#include "engine/store/sqlite/SqliteFile.h"
#include "engine/store/sqlite/SqliteHandles.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

using sqlite::DbHandle;
using sqlite::Statement;

// Short enough not to stall a frame, long enough to ride out a reader such as `--stats`.
constexpr int BUSY_TIMEOUT_MS = 100;

constexpr const char* CREATE_SCHEMA =
    "BEGIN IMMEDIATE;"
    "CREATE TABLE events("
    " seq INTEGER PRIMARY KEY,"
    " session TEXT NOT NULL,"
    " time_ms INTEGER NOT NULL,"
    " kind TEXT NOT NULL CHECK (kind IN ('progression', 'design')),"
    " status TEXT CHECK ((kind = 'progression') = (status IS NOT NULL)),"
    " event_id TEXT NOT NULL"
    ") STRICT;"
    "PRAGMA user_version = 1;"
    "COMMIT;";
static_assert(AnalyticsStore::SCHEMA_VERSION == 1, "CREATE_SCHEMA writes user_version 1");

constexpr const char* INSERT_SQL = "INSERT INTO events(session, time_ms, kind, status, event_id) VALUES(?1, ?2, ?3, ?4, ?5)";
constexpr const char* SELECT_SQL = "SELECT session, time_ms, kind, status, event_id FROM events ORDER BY seq";

std::string Message(sqlite3* db, int rc) { return db ? sqlite3_errmsg(db) : sqlite3_errstr(rc); }

Statement Prepare(sqlite3* db, const char* sql, int& rc) {
    sqlite3_stmt* raw = nullptr;
    rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement(raw);
}

std::optional<std::int64_t> QueryInt(sqlite3* db, const char* sql, std::string& error) {
    int rc = SQLITE_OK;
    Statement statement = Prepare(db, sql, rc);
    if (rc == SQLITE_OK) rc = sqlite3_step(statement.get());
    if (rc != SQLITE_ROW) {
        error = Message(db, rc);
        return std::nullopt;
    }
    return sqlite3_column_int64(statement.get(), 0);
}

std::string ColumnText(sqlite3_stmt* statement, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
    return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, column))) : std::string();
}

void BindText(sqlite3_stmt* statement, int index, std::string_view text) {
    // An empty view may have a null data(), which SQLite would bind as NULL, not "".
    sqlite3_bind_text(statement, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

enum class Contents { Fresh, Store };

// Reads the file's header and schema without writing a byte, so a refused file stays as it was.
// `content` tells a file at fault from an environment that refused.
std::optional<Contents> Inspect(sqlite3* db, std::string& error, bool& content) {
    content = false;
    const auto version = QueryInt(db, "PRAGMA user_version", error);
    if (!version) {
        content = !sqlite::SqliteFile::IsEnvironmental(sqlite3_errcode(db));
        return std::nullopt;
    }
    const auto tables = QueryInt(db, "SELECT count(*) FROM sqlite_schema", error);
    if (!tables) {
        content = !sqlite::SqliteFile::IsEnvironmental(sqlite3_errcode(db));
        return std::nullopt;
    }
    content = true;
    if (*version == 0 && *tables == 0) return Contents::Fresh;
    if (*version != AnalyticsStore::SCHEMA_VERSION) {
        error =
            *version == 0 ? "it is a SQLite database of another kind" : "unsupported schema version " + std::to_string(*version);
        return std::nullopt;
    }
    int rc = SQLITE_OK;
    Statement check = Prepare(db, "PRAGMA quick_check", rc);
    if (rc == SQLITE_OK) rc = sqlite3_step(check.get());
    if (rc != SQLITE_ROW) {
        error = Message(db, rc);
        content = !sqlite::SqliteFile::IsEnvironmental(sqlite3_errcode(db));
        return std::nullopt;
    }
    if (const std::string verdict = ColumnText(check.get(), 0); verdict != "ok") {
        error = "integrity check failed: " + verdict;
        return std::nullopt;
    }
    // Preparing the queries proves the table has the columns they name.
    Prepare(db, SELECT_SQL, rc);
    if (rc != SQLITE_OK) {
        error = std::string("table events is missing or has other columns (") + sqlite3_errmsg(db) + ")";
        return std::nullopt;
    }
    return Contents::Store;
}

DbHandle OpenHandle(const fs::path& file, int flags, std::string& error) {
    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(file.c_str(), &raw, flags, nullptr);
    DbHandle db(raw);
    if (rc != SQLITE_OK) {
        error = Message(raw, rc);
        return nullptr;
    }
    sqlite3_busy_timeout(raw, BUSY_TIMEOUT_MS);
    return db;
}

}  // namespace

namespace detail {

struct AnalyticsDatabase {
    DbHandle db;  // declared first so the statement is finalised before it closes
    Statement insert;
};

}  // namespace detail

AnalyticsStore::AnalyticsStore(fs::path file, std::unique_ptr<detail::AnalyticsDatabase> database)
    : m_file(std::move(file)), m_database(std::move(database)) {}

AnalyticsStore::~AnalyticsStore() = default;

std::string_view AnalyticsStore::KindName(Kind kind) { return kind == Kind::Progression ? "progression" : "design"; }

Result<std::unique_ptr<AnalyticsStore>> AnalyticsStore::Open(const fs::path& file) {
    const std::string subject = "Analytics database " + sqlite::SqliteFile::Quote(file);
    const auto refuse = [&](const std::string& why) {
        return Fail(subject + " cannot be used (" + why + "); events of this session are not stored.");
    };
    std::error_code ec;
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path(), ec);
        if (ec) return refuse("its folder cannot be created: " + ec.message());
    }
    const bool existed = sqlite::SqliteFile::Exists(file);
    if (!existed) sqlite::SqliteFile::CreatePrivate(file);
    std::string error;
    DbHandle db = OpenHandle(file, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, error);
    if (!db) return refuse(error);
    // SQLite quietly falls back to reading when it may not write.
    if (sqlite3_db_readonly(db.get(), "main") == 1) return refuse("the file is read-only");
    bool content = false;
    const auto contents = Inspect(db.get(), error, content);
    if (!contents && content && existed) {
        // A file that is not this store's would refuse every later session too: it goes
        // aside untouched and a fresh store starts.
        db.reset();
        const auto moved = sqlite::SqliteFile::MoveAside(file);
        if (!moved.Ok()) return refuse(error + "; it could not be moved aside: " + moved.Error());
        auto fresh = Open(file);
        const std::string what =
            subject + " could not be read (" + error + "); it was moved to " + sqlite::SqliteFile::Quote(moved.Value());
        if (!fresh.Ok()) return Fail(what + "; " + fresh.Error());
        fresh.Value()->m_openNotice = what + " and a fresh, empty store was started.";
        return fresh;
    }
    if (!contents) return refuse(error);
    if (*contents == Contents::Fresh && sqlite3_exec(db.get(), CREATE_SCHEMA, nullptr, nullptr, nullptr) != SQLITE_OK) {
        error = sqlite3_errmsg(db.get());
        sqlite3_exec(db.get(), "ROLLBACK", nullptr, nullptr, nullptr);
        return refuse(error);
    }
    int rc = SQLITE_OK;
    Statement insert = Prepare(db.get(), INSERT_SQL, rc);
    if (rc != SQLITE_OK) return refuse(sqlite3_errmsg(db.get()));
    auto database = std::make_unique<detail::AnalyticsDatabase>(detail::AnalyticsDatabase{std::move(db), std::move(insert)});
    return std::unique_ptr<AnalyticsStore>(new AnalyticsStore(file, std::move(database)));
}

Result<std::optional<std::vector<AnalyticsStore::Event>>> AnalyticsStore::Read(const fs::path& file) {
    std::error_code ec;
    if (!fs::exists(file, ec)) return std::optional<std::vector<Event>>();
    const auto fail = [&](const std::string& why) {
        return Fail("Analytics database " + sqlite::SqliteFile::Quote(file) + " cannot be read (" + why + ")");
    };
    std::vector<Event> events;
    std::string error;
    DbHandle db = OpenHandle(file, SQLITE_OPEN_READONLY, error);
    if (!db) return fail(error);
    bool content = false;
    const auto contents = Inspect(db.get(), error, content);
    if (!contents) return fail(error);
    if (*contents == Contents::Fresh) return std::optional(std::move(events));
    int rc = SQLITE_OK;
    Statement select = Prepare(db.get(), SELECT_SQL, rc);
    if (rc != SQLITE_OK) return fail(sqlite3_errmsg(db.get()));
    sqlite3_stmt* row = select.get();
    while ((rc = sqlite3_step(row)) == SQLITE_ROW) {
        Event event{ColumnText(row, 0), sqlite3_column_int64(row, 1), Kind::Design, ColumnText(row, 3), ColumnText(row, 4)};
        const std::string kind = ColumnText(row, 2);
        if (kind == KindName(Kind::Progression)) event.kind = Kind::Progression;
        else if (kind != KindName(Kind::Design)) return fail("an event of unknown kind \"" + kind + "\"");
        events.push_back(std::move(event));
    }
    if (rc != SQLITE_DONE) return fail(sqlite3_errmsg(db.get()));
    return std::optional(std::move(events));
}

std::string AnalyticsStore::Append(const Event& event) {
    sqlite3_stmt* insert = m_database->insert.get();
    BindText(insert, 1, event.session);
    sqlite3_bind_int64(insert, 2, event.time_ms);
    BindText(insert, 3, KindName(event.kind));
    if (event.kind == Kind::Progression) BindText(insert, 4, event.status);
    else sqlite3_bind_null(insert, 4);
    BindText(insert, 5, event.id);
    const int rc = sqlite3_step(insert);
    std::string error;
    if (rc != SQLITE_DONE) error = sqlite3_errmsg(m_database->db.get());
    sqlite3_reset(insert);
    sqlite3_clear_bindings(insert);
    return error;
}

}  // namespace engine
