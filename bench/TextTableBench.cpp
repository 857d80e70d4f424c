// Loading the menu text table "Text/Eng/Menu" (tag format) the way the start-up flow does:
// read the resource, parse it and store every line in theLocalizer's table. The parse alone
// (the file's text already in memory) is measured beside it.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/app/GameWorld.h"
#include "engine/assets/Resources.h"
#include "src/app/theLocalizer.h"
#include "src/crosspromo/tagformat/TagFile.h"

namespace {

engine::GameWorld::Settings ShippedAssets() {
    engine::GameWorld::Settings settings;
    settings.assets_root = VINTREL_ASSETS;
    return settings;
}

void BM_TextTableLoad(benchmark::State& state) {
    engine::GameWorld world(ShippedAssets());
    theLocalizer& table = world.CreateObject("theLocalizer").AddComponent<theLocalizer>();
    if (table.GetText("MB_OK").empty()) state.SkipWithError("Text/Eng/Menu did not load");
    for (auto _ : state) {
        table.m_dTags.clear();
        benchmark::DoNotOptimize(table.Add(theLocalizer::MENU_TEXT, false));
    }
    state.counters["entries"] = static_cast<double>(table.m_dTags.size());
}
BENCHMARK(BM_TextTableLoad)->Unit(benchmark::kMicrosecond);

void BM_TextTableParse(benchmark::State& state) {
    engine::GameWorld world(ShippedAssets());
    const auto loaded = engine::Resources::Of(world).LoadText(theLocalizer::MENU_TEXT);
    if (!loaded.Ok()) state.SkipWithError("Text/Eng/Menu not found");
    const std::string text = loaded.ValueOr(std::string());
    for (auto _ : state) {
        Vask::TagFile file;
        benchmark::DoNotOptimize(file.LoadFromData(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_TextTableParse)->Unit(benchmark::kMicrosecond);

}  // namespace
