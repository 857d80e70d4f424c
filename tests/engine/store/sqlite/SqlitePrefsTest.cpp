#include "engine/store/sqlite/SqlitePrefs.h"
#include "tests/engine/device/TempFolderTest.h"
#include "tests/engine/prefs/PrefsValues.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <fstream>
#include <functional>
#include <iterator>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::IntValues;
using test::StringValues;
using test::TempFolderTest;
using ::testing::HasSubstr;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) { std::ofstream(file, std::ios::binary) << bytes; }

// Runs SQL on its own connection; returns SQLite's message on failure.
std::string ExecSql(const fs::path& file, const char* sql) {
    sqlite3* db = nullptr;
    int rc = sqlite3_open(file.c_str(), &db);
    if (rc == SQLITE_OK) {
        rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    }
    std::string error = rc == SQLITE_OK ? "" : sqlite3_errmsg(db);
    sqlite3_close(db);
    return error;
}

struct ChildResult {
    int status = 0;
    std::string output;  // what the body returned; empty when it never returned
};

// Runs `body` in a forked child, as an unprivileged user when asked and we are root
// (root ignores folder permissions).
ChildResult RunInChild(const std::function<std::string()>& body, bool unprivileged) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return {-1, "pipe failed"};
    }
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::close(channel[0]);
        std::string output;
        if (unprivileged && ::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) {
            output = "could not drop root";
        } else {
            output = body();
        }
        const ssize_t written = ::write(channel[1], output.data(), output.size());
        ::_exit(written == static_cast<ssize_t>(output.size()) ? 0 : 1);
    }
    ::close(channel[1]);
    ChildResult result;
    char buffer[4096];
    ssize_t count = 0;
    while ((count = ::read(channel[0], buffer, sizeof buffer)) > 0) {
        result.output.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(channel[0]);
    ::waitpid(pid, &result.status, 0);
    return result;
}

// Whether `name` is "<file name>.corrupt-YYYYMMDD-HHMMSS", optionally with "-N".
bool IsCorruptCopyName(const std::string& name, const std::string& file_name) {
    const std::string prefix = file_name + ".corrupt-";
    if (name.rfind(prefix, 0) != 0) {
        return false;
    }
    const std::string stamp = name.substr(prefix.size());
    const auto digits = [&](std::size_t from, std::size_t count) {
        return stamp.size() >= from + count &&
               std::all_of(stamp.begin() + from, stamp.begin() + from + count, [](char c) { return c >= '0' && c <= '9'; });
    };
    const bool time_ok = digits(0, 8) && stamp.size() >= 15 && stamp[8] == '-' && digits(9, 6);
    const bool tail_ok = stamp.size() == 15 || (stamp.size() > 16 && stamp[15] == '-' && digits(16, stamp.size() - 16));
    return time_ok && tail_ok;
}

// The copies Open moved aside for `file`, by their documented name.
std::vector<fs::path> CorruptCopies(const fs::path& file) {
    std::vector<fs::path> copies;
    std::error_code ec;
    for (fs::directory_iterator it(file.parent_path(), ec), end; !ec && it != end; it.increment(ec)) {
        if (IsCorruptCopyName(it->path().filename().string(), file.filename().string())) {
            copies.push_back(it->path());
        }
    }
    std::sort(copies.begin(), copies.end());
    return copies;
}

// ---- SQLite backend ----

class SqlitePrefsTest : public TempFolderTest {
protected:
    fs::path File() const { return m_folder / "prefs.db"; }
};

TEST_F(SqlitePrefsTest, ValuesSurviveReopenInACreatedFolder) {
    const fs::path file = m_folder / "not" / "yet" / "prefs.db";
    {
        std::unique_ptr<SqlitePrefs> opened = SqlitePrefs::Open(file);
        ASSERT_EQ(opened->OpenNotice(), "");
        Prefs& prefs = *opened;
        for (std::size_t i = 0; i < IntValues().size(); ++i) {
            prefs.SetInt("int" + std::to_string(i), IntValues()[i]);
        }
        for (std::size_t i = 0; i < StringValues().size(); ++i) {
            prefs.SetString("text" + std::to_string(i), StringValues()[i]);
        }
        prefs.SetInt("deleted", 1);
        prefs.DeleteKey("deleted");
    }

    std::unique_ptr<SqlitePrefs> reopened = SqlitePrefs::Open(file);
    ASSERT_EQ(reopened->OpenNotice(), "");
    const Prefs& prefs = *reopened;
    for (std::size_t i = 0; i < IntValues().size(); ++i) {
        EXPECT_EQ(prefs.GetInt("int" + std::to_string(i), 12345), IntValues()[i]);
    }
    for (std::size_t i = 0; i < StringValues().size(); ++i) {
        EXPECT_EQ(prefs.GetString("text" + std::to_string(i), "<none>"), StringValues()[i]);
    }
    EXPECT_FALSE(prefs.HasKey("deleted"));
}

TEST_F(SqlitePrefsTest, DeleteAllSurvivesReopen) {
    {
        std::unique_ptr<SqlitePrefs> opened = SqlitePrefs::Open(File());
        opened->SetInt("a", 1);
        opened->SetString("b", "two");
        opened->DeleteAll();
    }
    std::unique_ptr<SqlitePrefs> reopened = SqlitePrefs::Open(File());
    EXPECT_FALSE(reopened->HasKey("a"));
    EXPECT_FALSE(reopened->HasKey("b"));
}

TEST_F(SqlitePrefsTest, ReadsAreServedFromTheCache) {
    std::unique_ptr<SqlitePrefs> opened = SqlitePrefs::Open(File());
    opened->SetInt("coins", 1);

    ASSERT_EQ(ExecSql(File(), "UPDATE prefs SET int_value = 99"), "");

    EXPECT_EQ(opened->GetInt("coins", 0), 1);
}

TEST_F(SqlitePrefsTest, FailedWritesAreToldOnceCountedAtCloseAndTriedAgain) {
    std::unique_ptr<SqlitePrefs> opened = SqlitePrefs::Open(File());
    Prefs& prefs = *opened;
    std::vector<bool> saved;
    prefs.SetWriteObserver([&](std::string_view, const Prefs::Value&, bool ok) { saved.push_back(ok); });
    sqlite3* other_writer = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other_writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other_writer, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    ::testing::internal::CaptureStderr();
    prefs.SetInt("coins", 5);
    prefs.SetInt("coins", 6);
    const std::string log = ::testing::internal::GetCapturedStderr();

    sqlite3_exec(other_writer, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other_writer);
    EXPECT_THAT(log, HasSubstr("\"coins\""));
    EXPECT_THAT(log, HasSubstr("database is locked"));
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1) << log;
    EXPECT_EQ(prefs.GetInt("coins", 0), 6);

    ::testing::internal::CaptureStderr();
    prefs.SetInt("coins", 7);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(saved, (std::vector<bool>{false, false, true}));
    ::testing::internal::CaptureStderr();
    opened.reset();
    EXPECT_THAT(::testing::internal::GetCapturedStderr(), HasSubstr("2 writes of \"coins\""));
    EXPECT_EQ(SqlitePrefs::Open(File())->GetInt("coins", 0), 7);
}

// How the writing process ends right after its last Set call returned.
struct ProcessEnd {
    const char* name;
    void (*end)();
    bool killed;
};

void PrintTo(const ProcessEnd& end, std::ostream* out) { *out << end.name; }

class SqlitePrefsDurabilityTest : public SqlitePrefsTest, public ::testing::WithParamInterface<ProcessEnd> {};

TEST_P(SqlitePrefsDurabilityTest, WriteIsDurableWithoutSave) {
    SqlitePrefs::Open(File())->SetInt("gone", 1);

    const ChildResult child = RunInChild(
        [&] {
            std::unique_ptr<SqlitePrefs> opened = SqlitePrefs::Open(File());
            if (!opened->OpenNotice().empty()) {
                return opened->OpenNotice();
            }
            opened->SetInt("coins", 42);
            opened->SetString("name", "Ada");
            opened->DeleteKey("gone");
            GetParam().end();
            return std::string("outlived its end");
        },
        false);

    if (GetParam().killed) {
        ASSERT_TRUE(WIFSIGNALED(child.status) && WTERMSIG(child.status) == SIGKILL) << child.output;
    } else {
        ASSERT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0);
        ASSERT_EQ(child.output, "");
    }
    std::unique_ptr<SqlitePrefs> reopened = SqlitePrefs::Open(File());
    ASSERT_EQ(reopened->OpenNotice(), "");
    EXPECT_EQ(reopened->GetInt("coins", 0), 42);
    EXPECT_EQ(reopened->GetString("name", ""), "Ada");
    EXPECT_FALSE(reopened->HasKey("gone"));
}

INSTANTIATE_TEST_SUITE_P(ProcessEnds, SqlitePrefsDurabilityTest,
                         ::testing::Values(ProcessEnd{"ExitWithoutCleanup", [] { ::_exit(0); }, false},
                                           ProcessEnd{"KilledBySigkill", [] { ::kill(::getpid(), SIGKILL); }, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Ways a file at the store's path can be unusable; each leaves a "volume" that must not load.
struct Corruption {
    const char* name;
    void (*make)(const fs::path& file);
};

void PrintTo(const Corruption& corruption, std::ostream* out) { *out << corruption.name; }

class SqlitePrefsCorruptionTest : public SqlitePrefsTest, public ::testing::WithParamInterface<Corruption> {};

TEST_P(SqlitePrefsCorruptionTest, FileIsMovedAsideAndAFreshStoreStarts) {
    GetParam().make(File());
    const std::string original = ReadBytes(File());
    ASSERT_FALSE(original.empty());

    std::unique_ptr<SqlitePrefs> opened = SqlitePrefs::Open(File());

    const std::vector<fs::path> copies = CorruptCopies(File());
    ASSERT_EQ(copies.size(), 1u) << opened->OpenNotice();
    EXPECT_EQ(ReadBytes(copies[0]), original);
    EXPECT_THAT(opened->OpenNotice(), HasSubstr(File().string()));
    EXPECT_THAT(opened->OpenNotice(), HasSubstr(copies[0].string()));
    ASSERT_TRUE(opened->IsPersistent());
    EXPECT_FALSE(opened->HasKey("volume"));

    opened->SetInt("volume", 4);
    opened.reset();
    std::unique_ptr<SqlitePrefs> reopened = SqlitePrefs::Open(File());
    EXPECT_EQ(reopened->OpenNotice(), "");
    EXPECT_EQ(reopened->GetInt("volume", -1), 4);
}

void MakeGarbage(const fs::path& file) { WriteBytes(file, std::string(3000, 'Z') + "volume"); }

void MakeDamagedStore(const fs::path& file) {
    SqlitePrefs::Open(file)->SetInt("volume", 7);
    std::string bytes = ReadBytes(file);
    // Past the 100-byte header lies page 1, the schema table's root.
    std::fill(bytes.begin() + 100, bytes.begin() + 4096, '\xab');
    WriteBytes(file, bytes);
}

void MakeForeignDatabase(const fs::path& file) {
    ASSERT_EQ(ExecSql(file,
                      "CREATE TABLE scores(name TEXT, points INTEGER);"
                      "INSERT INTO scores VALUES('volume', 10);"),
              "");
}

void MakeNewerSchema(const fs::path& file) {
    ASSERT_EQ(ExecSql(file,
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT);"
                      "INSERT INTO prefs VALUES('volume', 3, NULL);"
                      "PRAGMA user_version = 2;"),
              "");
}

void MakeOtherColumns(const fs::path& file) {
    ASSERT_EQ(ExecSql(file,
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY, value TEXT);"
                      "INSERT INTO prefs VALUES('volume', '3');"
                      "PRAGMA user_version = 1;"),
              "");
}

void MakeInvalidRow(const fs::path& file) {
    ASSERT_EQ(ExecSql(file,
                      "CREATE TABLE prefs(key TEXT PRIMARY KEY, int_value INTEGER, text_value TEXT);"
                      "INSERT INTO prefs VALUES('volume', 3, 'three');"
                      "PRAGMA user_version = 1;"),
              "");
}

INSTANTIATE_TEST_SUITE_P(Corruptions, SqlitePrefsCorruptionTest,
                         ::testing::Values(Corruption{"Garbage", MakeGarbage}, Corruption{"DamagedStore", MakeDamagedStore},
                                           Corruption{"ForeignDatabase", MakeForeignDatabase},
                                           Corruption{"NewerSchema", MakeNewerSchema},
                                           Corruption{"OtherColumns", MakeOtherColumns},
                                           Corruption{"InvalidRow", MakeInvalidRow}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SqlitePrefsTest, LeftoverWalMovesWithTheFile) {
    // A foreign WAL-mode database whose writer died: its content is still only in the WAL.
    const ChildResult writer = RunInChild(
        [&] {
            sqlite3* db = nullptr;
            sqlite3_open(File().c_str(), &db);
            const int rc = sqlite3_exec(db,
                                        "PRAGMA journal_mode = WAL;"
                                        "CREATE TABLE scores(name TEXT);"
                                        "INSERT INTO scores VALUES('volume');",
                                        nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) {
                return std::string(sqlite3_errmsg(db));
            }
            ::_exit(0);
        },
        false);
    ASSERT_EQ(writer.output, "");
    const fs::path wal = File().string() + "-wal";
    const std::string original_wal = ReadBytes(wal);
    ASSERT_FALSE(original_wal.empty());

    std::unique_ptr<SqlitePrefs> opened = SqlitePrefs::Open(File());

    const std::vector<fs::path> copies = CorruptCopies(File());
    ASSERT_EQ(copies.size(), 1u) << opened->OpenNotice();
    EXPECT_EQ(ReadBytes(copies[0].string() + "-wal"), original_wal);
    opened->SetInt("volume", 4);
    opened.reset();
    std::unique_ptr<SqlitePrefs> reopened = SqlitePrefs::Open(File());
    EXPECT_EQ(reopened->OpenNotice(), "");
    EXPECT_EQ(reopened->GetInt("volume", -1), 4);
}

TEST_F(SqlitePrefsTest, RepeatedCorruptionKeepsEveryCopy) {
    WriteBytes(File(), "first garbage");
    SqlitePrefs::Open(File());
    WriteBytes(File(), "second garbage");
    SqlitePrefs::Open(File());

    std::vector<std::string> contents;
    for (const fs::path& copy : CorruptCopies(File())) {
        contents.push_back(ReadBytes(copy));
    }
    EXPECT_THAT(contents, ::testing::UnorderedElementsAre("first garbage", "second garbage"));
}

// Locations where no store file can be written.
struct Unwritable {
    const char* name;
    fs::path (*prepare)(const fs::path& folder);  // returns the store's path
    bool has_store;                               // a store with volume=3 is already there
    bool keeps_store;                             // ...and it can still be read, so the session starts with it
};

void PrintTo(const Unwritable& location, std::ostream* out) { *out << location.name; }

class SqlitePrefsUnwritableTest : public SqlitePrefsTest, public ::testing::WithParamInterface<Unwritable> {};

TEST_P(SqlitePrefsUnwritableTest, FallsBackToMemoryAndSaysSo) {
    fs::permissions(m_folder, fs::perms(0755));
    const fs::path file = GetParam().prepare(m_folder);
    const std::string original = ReadBytes(file);

    const ChildResult child = RunInChild(
        [&] {
            std::unique_ptr<SqlitePrefs> opened = SqlitePrefs::Open(file);
            std::string failures;
            if (GetParam().keeps_store && opened->GetInt("volume", 0) != 3) {
                failures += "readable values were not loaded; ";
            }
            if (opened->IsPersistent()) {
                failures += "claims to be persistent; ";
            }
            if (opened->OpenNotice().find(file.parent_path().string()) == std::string::npos ||
                opened->OpenNotice().find("memory") == std::string::npos) {
                failures += "error does not name the place and the fallback: " + opened->OpenNotice() + "; ";
            }
            opened->SetInt("volume", 9);
            if (opened->GetInt("volume", 0) != 9) {
                failures += "memory store does not keep values; ";
            }
            return failures;
        },
        true);

    EXPECT_TRUE(WIFEXITED(child.status) && WEXITSTATUS(child.status) == 0);
    EXPECT_EQ(child.output, "");
    EXPECT_EQ(ReadBytes(file), original);
    EXPECT_THAT(CorruptCopies(file), ::testing::IsEmpty());
    if (GetParam().has_store) {
        EXPECT_EQ(SqlitePrefs::Open(file)->GetInt("volume", 0), 3);
    } else {
        EXPECT_FALSE(fs::exists(file));
    }
}

fs::path PrepareParentIsAFile(const fs::path& folder) {
    WriteBytes(folder / "blocker", "a file, not a folder");
    return folder / "blocker" / "prefs.db";
}

fs::path PrepareReadOnlyFolder(const fs::path& folder) {
    fs::create_directory(folder / "locked");
    fs::permissions(folder / "locked", fs::perms(0555));
    return folder / "locked" / "prefs.db";
}

fs::path PrepareReadOnlyFolderWithStore(const fs::path& folder) {
    const fs::path file = folder / "locked" / "prefs.db";
    SqlitePrefs::Open(file)->SetInt("volume", 3);
    fs::permissions(folder / "locked", fs::perms(0555));
    return file;
}

fs::path PrepareReadOnlyStoreFile(const fs::path& folder) {
    const fs::path file = folder / "open" / "prefs.db";
    SqlitePrefs::Open(file)->SetInt("volume", 3);
    fs::permissions(file, fs::perms(0444));
    // The folder stays writable for the child, which may run as nobody.
    if (::geteuid() == 0) {
        EXPECT_EQ(::chown((folder / "open").c_str(), 65534, 65534), 0);
    }
    return file;
}

INSTANTIATE_TEST_SUITE_P(Locations, SqlitePrefsUnwritableTest,
                         ::testing::Values(Unwritable{"ParentIsAFile", PrepareParentIsAFile, false, false},
                                           Unwritable{"ReadOnlyFolder", PrepareReadOnlyFolder, false, false},
                                           Unwritable{"ReadOnlyFolderWithStore", PrepareReadOnlyFolderWithStore, true, false},
                                           Unwritable{"ReadOnlyStoreFile", PrepareReadOnlyStoreFile, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
