#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

extern char** environ;

namespace {

namespace fs = std::filesystem;

// Enough kills to land in every phase of a run: opening the stores, playing, the win's write.
constexpr int KILLS = 40;
// A headless bot run of one level lasts some tens of milliseconds; kills fall anywhere in it.
constexpr int LONGEST_DELAY_US = 80'000;
constexpr unsigned SEED = 13;
constexpr std::chrono::microseconds POLL{500};

/// Runs the game until it ends or `delay` has passed, then kills it with SIGKILL; true when
/// it was killed.
bool RunOrKill(const std::vector<std::string>& args, std::chrono::microseconds delay) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        ADD_FAILURE() << "cannot start " << args[0];
        return false;
    }
    const auto deadline = std::chrono::steady_clock::now() + delay;
    int status = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        if (::waitpid(pid, &status, WNOHANG) == pid) return false;  // it ended first
        std::this_thread::sleep_for(POLL);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

/// `PRAGMA integrity_check` of a database, opened as the next session would: a log a killed
/// writer left behind is rolled into it first.
std::string IntegrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    std::string verdict = "cannot open";
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_stmt* check = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &check, nullptr) == SQLITE_OK &&
            sqlite3_step(check) == SQLITE_ROW)
            verdict = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
        else verdict = sqlite3_errmsg(db);
        sqlite3_finalize(check);
    }
    sqlite3_close(db);
    return verdict;
}

/// The stored LAST_LEVEL, or -1 when there is none yet.
int StoredLevel(const fs::path& file) {
    sqlite3* db = nullptr;
    int level = -1;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* query = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT int_value FROM prefs WHERE key = 'LAST_LEVEL'", -1, &query, nullptr) == SQLITE_OK &&
            sqlite3_step(query) == SQLITE_ROW)
            level = sqlite3_column_int(query, 0);
        sqlite3_finalize(query);
    }
    sqlite3_close(db);
    return level;
}

class KillDurabilityTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_dir = fs::temp_directory_path() / ("vintrel-kill-" + std::to_string(::getpid()));
        fs::remove_all(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    std::vector<std::string> Args() const {
        return {VINTREL_BINARY, "--assets", VINTREL_ASSETS, "--data-dir", m_dir.string(), "--headless", "--autoplay", "perfect"};
    }

    fs::path m_dir;
};

TEST_F(KillDurabilityTest, KillsAtRandomMomentsLoseNoProgressAndNoDatabase) {
    std::mt19937 random(SEED);
    std::uniform_int_distribution<int> delay_us(0, LONGEST_DELAY_US);
    int kills = 0;
    int level = -1;
    for (int attempt = 0; attempt < 4 * KILLS && kills < KILLS; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        if (RunOrKill(Args(), std::chrono::microseconds(delay_us(random)))) ++kills;
        for (const char* name : {"prefs.db", "analytics.db"}) {
            if (fs::exists(m_dir / name)) {
                EXPECT_EQ(IntegrityOf(m_dir / name), "ok") << name;
            }
        }
        const int now = StoredLevel(m_dir / "prefs.db");
        EXPECT_GE(now, level) << "stored progress went back";
        EXPECT_LE(now, std::max(level, 0) + 1) << "one run won more than one level";
        level = now;
    }
    EXPECT_GE(kills, KILLS);
    std::printf("%d kills, progress reached level %d\n", kills, level);

    // The store is still the game's: a run to the end wins its level and saves the next one.
    const int before = std::max(level, 0);
    RunOrKill(Args(), std::chrono::seconds(20));
    EXPECT_EQ(StoredLevel(m_dir / "prefs.db"), before + 1);
}

}  // namespace
