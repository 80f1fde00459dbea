// Cost of the preferences store: a read (behaviours read keys afresh each time, many per frame)
// and a changed value saved at the end of a frame (two crash-safe writes: backup, then file).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/io/PreferencesStore.h"

namespace brasvel {
namespace {

struct BenchStore {
    BenchStore() : store(log) {
        log.SetEchoToStderr(false);
        dir = std::filesystem::temp_directory_path() /
              ("brasvel-bench-prefs-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        store.Open(dir);
        for (int i = 0; i < 50; ++i) {
            keys.push_back("PreferenceKeyNumber" + std::to_string(i));
            store.SetInt(keys.back(), i);
        }
        store.Flush();
    }
    ~BenchStore() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }

    Logger log;
    std::filesystem::path dir;
    PreferencesStore store;
    std::vector<std::string> keys;
};

void BM_PreferencesGetInt(benchmark::State& state) {
    BenchStore b;
    std::vector<std::string_view> views(b.keys.begin(), b.keys.end());
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(b.store.GetInt(views[i], -1));
        i = (i + 1) % views.size();
    }
}
BENCHMARK(BM_PreferencesGetInt);

void BM_PreferencesGetIntAbsentKey(benchmark::State& state) {
    BenchStore b;
    const std::string_view absent = "PreferenceKeyNotStored";
    for (auto _ : state) benchmark::DoNotOptimize(b.store.GetInt(absent, -1));
}
BENCHMARK(BM_PreferencesGetIntAbsentKey);

void BM_PreferencesSetIntAndFlush(benchmark::State& state) {
    BenchStore b;
    int value = 0;
    for (auto _ : state) {
        b.store.SetInt(b.keys[7], ++value);
        if (!b.store.Flush()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_PreferencesSetIntAndFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace brasvel
