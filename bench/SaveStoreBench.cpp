// What the save store costs a start: one record encrypted (fresh vector, key derivation, DES)
// and one decrypted. Goal: well under a millisecond each, so loading both records at start-up
// is not felt.
#include <string>

#include <benchmark/benchmark.h>

#include "engine/app/GameWorld.h"
#include "src/persistence/VaskSaver.h"

namespace {

constexpr const char* RECORD = R"({"m_saveLvl":-1,"m_percentage":0,"m_timer":0,"m_cancelCount":0})";
constexpr const char* PASSWORD = "quorbintelf";

void BM_EncryptRecord(benchmark::State& state) {
    engine::GameWorld world;
    for (auto _ : state) benchmark::DoNotOptimize(Vask::VaskSaver::Encrypt(RECORD, PASSWORD));
}
BENCHMARK(BM_EncryptRecord);

void BM_DecryptRecord(benchmark::State& state) {
    engine::GameWorld world;
    const std::string stored = Vask::VaskSaver::Encrypt(RECORD, PASSWORD);
    std::string plain;
    for (auto _ : state) benchmark::DoNotOptimize(Vask::VaskSaver::TryDecrypt(stored, PASSWORD, plain));
}
BENCHMARK(BM_DecryptRecord);

}  // namespace
