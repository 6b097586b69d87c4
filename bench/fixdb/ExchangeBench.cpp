// Reading and writing 100,000 waypoints as GPX and as CSV, through the store's LoadFromFile and
// SaveToFile. Target: each under 300 ms (the window's part, drawing the list, comes on top and is
// measured with the window).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "bench/fixdb/ExchangeSources.h"
#include "fixdb/FixDB.h"
#include "mainwin/DisplaySettings.h"
#include "operations/Startup.h"

namespace {

constexpr int PointCount = 100000;

namespace fs = std::filesystem;

fs::path Folder() {
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() / "tellarc-exchange-bench";
        fs::create_directories(path);
        return path;
    }();
    return folder;
}

void MakeSources() {
    WriteExchangeSources((Folder() / "source.gpx").string(), (Folder() / "source.csv").string(), PointCount);
}

void Load(benchmark::State& state, const char* file) {
    const std::string path = (Folder() / file).string();
    for (auto _ : state) {
        auto store = std::make_unique<TFixDB>();
        store->LoadFromFile(path);
        if (store->Count() != PointCount)
            state.SkipWithError("not every point was read");
        benchmark::DoNotOptimize(store->Count());
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}

void Save(benchmark::State& state, const char* source, const char* target) {
    TFixDB store;
    store.LoadFromFile((Folder() / source).string());
    const std::string path = (Folder() / target).string();
    for (auto _ : state)
        store.SaveToFile(path);
}

void BM_LoadGpx(benchmark::State& state) {
    Load(state, "source.gpx");
}
void BM_LoadCsv(benchmark::State& state) {
    Load(state, "source.csv");
}
void BM_SaveGpx(benchmark::State& state) {
    Save(state, "source.gpx", "written.gpx");
}
void BM_SaveCsv(benchmark::State& state) {
    Save(state, "source.csv", "written.csv");
}

BENCHMARK(BM_LoadGpx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveGpx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCsv)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    StartCore();
    ResetDisplaySettings();
    MakeSources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(Folder());
    return 0;
}
