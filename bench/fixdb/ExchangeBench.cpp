// Reading and writing 100,000 waypoints as GPX and as CSV, through the store's LoadFromFile and
// SaveToFile, beside the same points read from a fix file. Targets: each under 300 ms (the window's
// part, drawing the list, comes on top and is measured with the window); CSV read within 2 times the
// fix file's time per byte; the peak memory of a GPX or CSV load at most 3 times the file's size beyond
// the fixes themselves (the counters "peak/file", measured in a process of its own that loads the file
// once, from its resident peak less its resident size before and the fixes' heap).

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>

#include "bench/fixdb/ExchangeSources.h"
#include "fixdb/FixDB.h"
#include "operations/Startup.h"
#include "settings/DisplaySettings.h"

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
    TFixDB store;
    store.LoadFromFile((Folder() / "source.csv").string());
    store.SaveToFile((Folder() / "source.fix").string());
}

const char* Program = nullptr;

// A kB figure of /proc/self/status ("VmRSS", "VmHWM").
long StatusKilobytes(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.starts_with(field))
            return std::stol(line.substr(std::strlen(field) + 1));
    return -1;
}

// Run as "ExchangeBench --peak FILE": loads FILE once and prints the resident peak of the load beyond
// the resident size before it, and the heap that the loaded fixes hold, in bytes.
int MeasurePeak(const char* file) {
    std::ofstream("/proc/self/clear_refs") << "5"; // the resident peak starts again from here
    const long before = StatusKilobytes("VmRSS:");
    const std::size_t heapBefore = mallinfo2().uordblks;
    TFixDB store;
    store.LoadFromFile(file);
    const long peak = StatusKilobytes("VmHWM:");
    const std::size_t fixes = mallinfo2().uordblks - heapBefore;
    std::printf("%ld %zu\n", (peak - before) * 1024, fixes);
    return 0;
}

// The peak beyond the fixes of a load of file in a fresh process, as a multiple of the file's size.
double PeakBeyondFixes(const fs::path& file) {
    const std::string command = std::string(Program) + " --peak '" + file.string() + "'";
    FILE* pipe = popen(command.c_str(), "r");
    long peak = 0;
    std::size_t fixes = 0;
    const bool read = pipe != nullptr && std::fscanf(pipe, "%ld %zu", &peak, &fixes) == 2;
    if (pipe != nullptr)
        pclose(pipe);
    if (!read)
        return -1;
    return (static_cast<double>(peak) - static_cast<double>(fixes)) /
           static_cast<double>(fs::file_size(file));
}

void Load(benchmark::State& state, const char* file) {
    const std::string path = (Folder() / file).string();
    const auto bytes = static_cast<std::int64_t>(fs::file_size(path));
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
    state.SetBytesProcessed(bytes * static_cast<std::int64_t>(state.iterations()));
    if (!std::string_view(file).ends_with(".fix"))
        state.counters["peak/file"] = PeakBeyondFixes(path);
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
void BM_LoadFix(benchmark::State& state) {
    Load(state, "source.fix");
}
void BM_SaveGpx(benchmark::State& state) {
    Save(state, "source.gpx", "written.gpx");
}
void BM_SaveCsv(benchmark::State& state) {
    Save(state, "source.csv", "written.csv");
}

BENCHMARK(BM_LoadGpx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadCsv)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFix)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveGpx)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveCsv)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    StartCore();
    ResetDisplaySettings();
    if (argc == 3 && std::string_view(argv[1]) == "--peak")
        return MeasurePeak(argv[2]);
    Program = argv[0];
    MakeSources();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    fs::remove_all(Folder());
    return 0;
}
