// What one preference costs: a write to the SQLite store (bound by the fsync each write pays to
// be durable, so it is timed on the wall clock), a write to the memory store, and a read from
// the SQLite store's cache, which is what the game does every frame it asks for a setting.
#include "BenchTempFolder.h"
#include "engine/MemoryPreferenceStore.h"
#include "platform/SqlitePreferenceStore.h"

#include <benchmark/benchmark.h>

#include <array>
#include <string>

namespace {

// A settings screen's worth of keys, written in turn.
const std::array<std::string, 8> kKeys = {"volume", "music", "speed", "seat",
                                          "deck",   "theme", "hints", "bet"};

void BM_SqliteSetInt(benchmark::State& state) {
  const bench::BenchTempFolder folder;
  auto store = platform::SqlitePreferenceStore::Open(folder.Database());
  int value = 0;
  for (auto _ : state) {
    store->SetInt(kKeys[static_cast<std::size_t>(value) % kKeys.size()], value);
    ++value;
  }
}
BENCHMARK(BM_SqliteSetInt)->UseRealTime()->Unit(benchmark::kMicrosecond);

void BM_MemorySetInt(benchmark::State& state) {
  engine::MemoryPreferenceStore store;
  int value = 0;
  for (auto _ : state) {
    store.SetInt(kKeys[static_cast<std::size_t>(value) % kKeys.size()], value);
    ++value;
  }
  benchmark::DoNotOptimize(store.GetInt(kKeys[0]));
}
BENCHMARK(BM_MemorySetInt);

void BM_SqliteGetInt(benchmark::State& state) {
  const bench::BenchTempFolder folder;
  auto store = platform::SqlitePreferenceStore::Open(folder.Database());
  for (std::size_t index = 0; index < kKeys.size(); ++index) {
    store->SetInt(kKeys[index], static_cast<int>(index));
  }
  std::size_t index = 0;
  for (auto _ : state) {
    const std::string_view key = kKeys[index++ % kKeys.size()];
    benchmark::DoNotOptimize(store->GetInt(key));
  }
}
BENCHMARK(BM_SqliteGetInt);

}  // namespace
