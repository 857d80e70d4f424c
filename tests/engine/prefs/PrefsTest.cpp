#include "engine/prefs/MemoryPrefs.h"
#include "engine/store/sqlite/SqlitePrefs.h"
#include "tests/engine/device/TempFolderTest.h"
#include "tests/engine/prefs/PrefsValues.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;
using test::IntValues;
using test::StringValues;
using test::TempFolderTest;
using ::testing::Pair;

// ---- Rules every backend shares ----

struct MemoryBackend {
    static std::unique_ptr<Prefs> Create(const fs::path&) { return std::make_unique<MemoryPrefs>(); }
};

struct SqliteBackend {
    static std::unique_ptr<Prefs> Create(const fs::path& folder) {
        std::unique_ptr<SqlitePrefs> opened = SqlitePrefs::Open(folder / "prefs.db");
        EXPECT_EQ(opened->OpenNotice(), "");
        return opened;
    }
};

struct BackendName {
    template <typename Backend>
    static std::string GetName(int) {
        return std::is_same_v<Backend, MemoryBackend> ? "Memory" : "Sqlite";
    }
};

template <typename Backend>
class PrefsContractTest : public TempFolderTest {
protected:
    void SetUp() override {
        TempFolderTest::SetUp();
        m_prefs = Backend::Create(m_folder);
    }

    std::unique_ptr<Prefs> m_prefs;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
TYPED_TEST_SUITE(PrefsContractTest, Backends, BackendName);

TYPED_TEST(PrefsContractTest, AbsentKeyReadsGiveTheDefault) {
    Prefs& prefs = *this->m_prefs;
    const std::pair<const char*, std::function<void()>> ways_to_be_absent[] = {
        {"never written", [] {}},
        {"deleted",
         [&] {
             prefs.SetInt("k", 5);
             prefs.DeleteKey("k");
         }},
        {"all deleted",
         [&] {
             prefs.SetString("k", "v");
             prefs.DeleteAll();
         }},
    };
    for (const auto& [name, make_absent] : ways_to_be_absent) {
        SCOPED_TRACE(name);
        make_absent();
        EXPECT_FALSE(prefs.HasKey("k"));
        EXPECT_EQ(prefs.GetInt("k", 7), 7);
        EXPECT_EQ(prefs.GetInt("k", -3), -3);
        EXPECT_EQ(prefs.GetString("k", "fallback"), "fallback");
    }
}

TYPED_TEST(PrefsContractTest, StoresEveryValueAsGiven) {
    Prefs& prefs = *this->m_prefs;
    for (const int value : IntValues()) {
        prefs.SetInt("int", value);
        EXPECT_EQ(prefs.GetInt("int", 12345), value);
    }
    for (const std::string& value : StringValues()) {
        prefs.SetString("text", value);
        EXPECT_EQ(prefs.GetString("text", "fallback"), value) << "length " << value.size();
    }
}

TYPED_TEST(PrefsContractTest, LastWriteWinsAndDecidesTheKind) {
    using Value = Prefs::Value;
    const std::vector<Value> sequences[] = {
        {Value(1), Value(2)},     {Value("a"), Value("b")},        {Value(1), Value("one")},
        {Value("one"), Value(1)}, {Value(3), Value(""), Value(0)},
    };
    constexpr int NO_INT = -99;
    const char* const NO_TEXT = "<none>";
    Prefs& prefs = *this->m_prefs;
    for (const std::vector<Value>& writes : sequences) {
        for (const Value& value : writes) {
            if (const int* number = std::get_if<int>(&value)) {
                prefs.SetInt("k", *number);
            } else {
                prefs.SetString("k", std::get<std::string>(value));
            }
        }
        const Value& last = writes.back();
        const int* last_int = std::get_if<int>(&last);
        const std::string* last_text = std::get_if<std::string>(&last);
        SCOPED_TRACE(testing::Message() << "after " << writes.size() << " writes, last " << (last_int ? "int" : "text"));
        EXPECT_TRUE(prefs.HasKey("k"));
        EXPECT_EQ(prefs.GetInt("k", NO_INT), last_int ? *last_int : NO_INT);
        EXPECT_EQ(prefs.GetString("k", NO_TEXT), last_text ? *last_text : NO_TEXT);
    }
}

TYPED_TEST(PrefsContractTest, DeleteKeyRemovesOnlyThatKey) {
    Prefs& prefs = *this->m_prefs;
    prefs.SetInt("a", 1);
    prefs.SetString("b", "two");

    prefs.DeleteKey("a");
    prefs.DeleteKey("never-set");

    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetString("b", ""), "two");
}

TYPED_TEST(PrefsContractTest, DeleteAllLeavesAnEmptyUsableStore) {
    Prefs& prefs = *this->m_prefs;
    prefs.SetInt("a", 1);
    prefs.SetString("b", "two");

    prefs.DeleteAll();

    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_FALSE(prefs.HasKey("b"));
    prefs.SetInt("a", 3);
    EXPECT_EQ(prefs.GetInt("a", 0), 3);
}

TYPED_TEST(PrefsContractTest, EmptyKeyIsAProgrammingError) {
    Prefs& prefs = *this->m_prefs;
    int writes_seen = 0;
    prefs.SetWriteObserver([&](std::string_view, const Prefs::Value&, bool) { ++writes_seen; });
    const std::pair<const char*, std::function<void()>> calls[] = {
        {"GetInt", [&] { prefs.GetInt("", 0); }},        {"SetInt", [&] { prefs.SetInt("", 1); }},
        {"GetString", [&] { prefs.GetString("", ""); }}, {"SetString", [&] { prefs.SetString("", "x"); }},
        {"HasKey", [&] { prefs.HasKey(""); }},           {"DeleteKey", [&] { prefs.DeleteKey(""); }},
    };
    for (const auto& [name, call] : calls) {
        SCOPED_TRACE(name);
        EXPECT_THROW(call(), std::invalid_argument);
    }
    EXPECT_EQ(writes_seen, 0);
}

TYPED_TEST(PrefsContractTest, ObserverSeesEveryWriteOnceItIsReadable) {
    Prefs& prefs = *this->m_prefs;
    std::vector<std::pair<std::string, Prefs::Value>> seen;
    std::vector<std::string> read_back_failures;
    prefs.SetWriteObserver([&](std::string_view key, const Prefs::Value& value, bool) {
        seen.emplace_back(std::string(key), value);
        const bool readable = std::holds_alternative<int>(value) ? prefs.GetInt(key, INT_MIN) == std::get<int>(value)
                                                                 : prefs.GetString(key, "<none>") == std::get<std::string>(value);
        if (!readable) {
            read_back_failures.emplace_back(key);
        }
    });

    prefs.SetInt("coins", 10);
    prefs.SetString("name", "Ada");
    prefs.SetInt("coins", 10);
    prefs.DeleteKey("coins");
    prefs.DeleteAll();
    prefs.SetString("name", "");

    EXPECT_THAT(seen, ::testing::ElementsAre(Pair("coins", Prefs::Value(10)), Pair("name", Prefs::Value("Ada")),
                                             Pair("coins", Prefs::Value(10)), Pair("name", Prefs::Value(""))));
    EXPECT_THAT(read_back_failures, ::testing::IsEmpty());

    prefs.SetWriteObserver(nullptr);
    prefs.SetInt("coins", 11);
    EXPECT_EQ(seen.size(), 4u);
}

}  // namespace
}  // namespace engine
