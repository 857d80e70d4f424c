#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/store/sqlite/SqlitePrefs.h"
#include "src/persistence/UserStorage.h"
#include "src/persistence/UserStorageLoader.h"
#include "src/persistence/VaskSaver.h"
#include "tests/engine/crypto/CryptoVectors.h"
#include "tests/support/TestWorld.h"

namespace {

using Vask::LEADERBOARD;
using Vask::UserStorage;

constexpr const char* SAVE_KEY = "vask_savedataSaveData";
constexpr const char* LINKS_KEY = "vask_savedataLineLinksData";

/// Each run is a world of its own over one preferences file, as the game's starts are.
class UserStorageTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_file =
            std::filesystem::temp_directory_path() / ("vintrel-storage-" + std::to_string(::getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".db");
        std::filesystem::remove(m_file);
    }
    void TearDown() override { std::filesystem::remove(m_file); }

    std::unique_ptr<vintrel::test::TestWorld> NewRun() {
        auto prefs = engine::SqlitePrefs::Open(m_file);
        return std::make_unique<vintrel::test::TestWorld>(VINTREL_TEST_ASSETS, std::move(prefs));
    }

    /// The keys written so far in this run, in order.
    static std::vector<std::string> Writes(vintrel::test::TestWorld& world) {
        std::vector<std::string> keys;
        for (const auto& line : world->GetTrace().Lines())
            if (line["event"] == "prefs") keys.push_back(line["key"].get<std::string>());
        return keys;
    }

    /// Creates the storage the way the in-game scene does and runs its first frame.
    static UserStorage& Start(vintrel::test::TestWorld& world) {
        world->CreateObject("UserStorageLoader").AddComponent<Vask::UserStorageLoader>();
        world.Step();
        return *UserStorage::Instance();
    }

    std::filesystem::path m_file;
};

TEST_F(UserStorageTest, AFreshInstallWritesNewRecordsAndTheNextRunReadsThem) {
    {
        auto run = NewRun();
        UserStorage& storage = Start(*run);
        EXPECT_EQ(Writes(*run), (std::vector<std::string>{SAVE_KEY, LINKS_KEY, "RunApp"}));
        EXPECT_EQ(storage.GetData().GetLastLevelPlayed(), 0);
        EXPECT_EQ(storage.m_lineLinksdata.m_saveLvl, -1);
        EXPECT_FALSE(Vask::SaveData::IsDirty());
        EXPECT_FALSE(Vask::LineLinksData::IsDirty());
        EXPECT_EQ(storage.m_nRunApp, 1);
        // A change, saved the way a caller would.
        UserStorage::Data()->m_lastLevelPlayed = 9;
        Vask::SaveData::IsDirty() = true;
        storage.Save();
    }
    auto run = NewRun();
    UserStorage& storage = Start(*run);
    EXPECT_EQ(Writes(*run), (std::vector<std::string>{"RunApp"})) << "records read back are not written again";
    EXPECT_EQ(storage.GetData().GetLastLevelPlayed(), 9);
    EXPECT_EQ(storage.m_nRunApp, 2);
    EXPECT_EQ(engine::Prefs::Of(run->Get()).GetInt("RunApp", 0), 2);
}

TEST_F(UserStorageTest, ASceneReloadCountsNoSecondStart) {
    auto run = NewRun();
    Start(*run);
    (*run)->UnloadScene((*run)->GetActiveScene());
    Start(*run);
    EXPECT_EQ(engine::Prefs::Of(**run).GetInt("RunApp", 0), 1);
}

TEST_F(UserStorageTest, BestScoresOnlyRiseAndLastAcrossRuns) {
    {
        auto run = NewRun();
        UserStorage& storage = Start(*run);
        storage.SubmitLeaderboard(LEADERBOARD::TOP_STAR, 30);
        storage.SubmitLeaderboard(LEADERBOARD::TOP_STAR, 30);  // equal: nothing
        storage.SubmitLeaderboard(LEADERBOARD::TOP_STAR, 12);  // lower: nothing
        storage.SubmitLeaderboard(LEADERBOARD::LEADERBOARD3, 5);
        EXPECT_EQ(storage.GetLeaderboard(LEADERBOARD::TOP_STAR), 30);
        const std::vector<std::string> writes = Writes(*run);
        EXPECT_EQ(std::count(writes.begin(), writes.end(), "Leaderboard.TOP_STAR"), 1);
        storage.SubmitLeaderboard(static_cast<LEADERBOARD>(10), 1);  // logged, not stored
        EXPECT_EQ(storage.GetLeaderboard(static_cast<LEADERBOARD>(-1)), 0);
    }
    auto run = NewRun();
    UserStorage& storage = Start(*run);
    EXPECT_EQ(storage.GetLeaderboard(LEADERBOARD::TOP_STAR), 30);
    EXPECT_EQ(storage.GetLeaderboard(LEADERBOARD::LEADERBOARD3), 5);
    EXPECT_EQ(storage.GetLeaderboard(LEADERBOARD::LEADERBOARD2), 0);
}

TEST_F(UserStorageTest, ABoardWithoutANameIsKeptInMemoryOnly) {
    auto run = NewRun();
    UserStorage& storage = Start(*run);
    storage.m_leaderboardNames[1] = "";
    storage.SubmitLeaderboard(LEADERBOARD::LEADERBOARD2, 8);
    EXPECT_EQ(storage.GetLeaderboard(LEADERBOARD::LEADERBOARD2), 8);
    EXPECT_EQ(Writes(*run).back(), "RunApp");
}

TEST_F(UserStorageTest, AnUnreadableSaveIsKeptAsideAndTheGameGoesOn) {
    namespace vectors = vintrel::test::crypto_vectors;
    {
        auto run = NewRun();
        engine::Prefs::Of(**run).SetString(SAVE_KEY, vectors::STORED_NOT_JSON);
        engine::Prefs::Of(**run).SetString(LINKS_KEY, vectors::STORED_VECTORS[3].stored);  // another password
    }
    auto run = NewRun();
    UserStorage& storage = Start(*run);
    engine::Prefs& prefs = engine::Prefs::Of(**run);
    EXPECT_EQ(prefs.GetString(std::string(SAVE_KEY) + ".unreadable-1", ""), vectors::STORED_NOT_JSON);
    EXPECT_EQ(prefs.GetString(std::string(LINKS_KEY) + ".unreadable-1", ""), vectors::STORED_VECTORS[3].stored);
    EXPECT_EQ(storage.GetData().GetLastLevelPlayed(), 0);
    std::string plain;
    ASSERT_TRUE(Vask::VaskSaver::TryDecrypt(prefs.GetString(SAVE_KEY, ""), "quorbintelf", plain));
    EXPECT_EQ(plain, R"({"m_lastLevelPlayed":0})") << "a new record took its place";
}

TEST_F(UserStorageTest, ResetDataErasesTheWholeStore) {
    auto run = NewRun();
    engine::Prefs::Of(**run).SetInt("LAST_LEVEL", 14);
    UserStorage& storage = Start(*run);
    UserStorage::Data()->m_lastLevelPlayed = 3;
    Vask::SaveData::IsDirty() = true;
    storage.ResetData();
    EXPECT_EQ(storage.GetData().GetLastLevelPlayed(), 0);
    for (const char* key : {"LAST_LEVEL", "RunApp", SAVE_KEY, LINKS_KEY})
        EXPECT_FALSE(engine::Prefs::Of(**run).HasKey(key)) << key;
}

TEST_F(UserStorageTest, RecordsResetToTheirConstructionValues) {
    auto run = NewRun();
    Vask::LineLinksData links;
    links.m_saveLvl = 4;
    links.m_cancelCount = 2;
    Vask::LineLinksData::IsDirty() = true;
    links.ResetMe();
    EXPECT_EQ(links.m_saveLvl, -1);
    EXPECT_EQ(links.m_cancelCount, 0);
    EXPECT_FALSE(Vask::LineLinksData::IsDirty());
    Vask::SaveData data;
    data.m_lastLevelPlayed = 6;
    Vask::SaveData::IsDirty() = true;
    data.ResetMe();
    EXPECT_EQ(data.GetLastLevelPlayed(), 0);
    EXPECT_FALSE(Vask::SaveData::IsDirty());
}

TEST_F(UserStorageTest, NoRecordsOnceTheStorageIsGone) {
    auto run = NewRun();
    UserStorage& storage = Start(*run);
    (*run)->DestroyImmediate(storage.GetObject());
    EXPECT_EQ(UserStorage::Data(), nullptr);
    EXPECT_EQ(UserStorage::LineLinksData(), nullptr);
}

// Run by ctest a second time with OPENSSL_MODULES pointing nowhere (UserStorageWithoutLegacyProvider).
TEST_F(UserStorageTest, WithoutDesTheGameGoesOnAndTheStoredTextStays) {
    if (!std::getenv("VINTREL_EXPECT_NO_LEGACY")) GTEST_SKIP() << "runs only without the legacy provider";
    namespace vectors = vintrel::test::crypto_vectors;
    auto run = NewRun();
    engine::Prefs::Of(**run).SetString(SAVE_KEY, vectors::STORED_VECTORS[4].stored);
    UserStorage& storage = Start(*run);
    EXPECT_EQ(storage.m_nRunApp, 1);
    EXPECT_EQ(engine::Prefs::Of(**run).GetString(SAVE_KEY, ""), vectors::STORED_VECTORS[4].stored);
    bool reported = false;
    for (const std::string& line : run->LogLines()) reported = reported || line.find("cannot be saved") != std::string::npos;
    EXPECT_TRUE(reported);
}

}  // namespace
