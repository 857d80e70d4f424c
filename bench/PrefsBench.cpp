#include "engine/store/sqlite/SqlitePrefs.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// A store in a fresh temp folder, removed afterwards. The folder's file system decides
// what a durable write costs (tmpfs makes fsync free).
class BenchStore {
public:
    BenchStore() {
        std::string pattern = (fs::temp_directory_path() / "vintrel-bench-XXXXXX").string();
        if (::mkdtemp(pattern.data()) != nullptr) {
            m_folder = pattern;
            m_prefs = engine::SqlitePrefs::Open(m_folder / "prefs.db");
            m_error = m_prefs->OpenNotice();
        } else {
            m_error = "cannot create a temp folder";
        }
    }
    ~BenchStore() {
        m_prefs.reset();
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }
    BenchStore(const BenchStore&) = delete;
    BenchStore& operator=(const BenchStore&) = delete;

    // Null, with the reason in Error(), when the store is not on disk.
    engine::Prefs* Prefs() const { return m_error.empty() ? m_prefs.get() : nullptr; }
    const std::string& Error() const { return m_error; }

private:
    fs::path m_folder;
    std::unique_ptr<engine::SqlitePrefs> m_prefs;
    std::string m_error;
};

void BM_PrefsDurableWrite(benchmark::State& state) {
    BenchStore store;
    engine::Prefs* prefs = store.Prefs();
    if (prefs == nullptr) {
        state.SkipWithError(store.Error().c_str());
        return;
    }
    int value = 0;
    for (auto _ : state) {
        prefs->SetInt("coins", ++value);
    }
    state.SetItemsProcessed(state.iterations());
}
// Wall time: the cost is waiting for fsync, not CPU.
BENCHMARK(BM_PrefsDurableWrite)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PrefsCachedRead(benchmark::State& state) {
    BenchStore store;
    engine::Prefs* prefs = store.Prefs();
    if (prefs == nullptr) {
        state.SkipWithError(store.Error().c_str());
        return;
    }
    // A realistic store size, so the lookup is not into a one-entry map.
    for (int i = 0; i < 200; ++i) {
        prefs->SetInt("level_" + std::to_string(i) + "_stars", i % 4);
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(prefs->GetInt("level_117_stars", 0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PrefsCachedRead);

}  // namespace
