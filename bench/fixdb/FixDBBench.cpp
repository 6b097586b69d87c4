// Loading, writing and sorting a fix database of 100,000 fixes, beside the time of merely reading the
// same file's lines. Targets: loading within 10 times the plain line reading and under 150 ms, each sort
// under 300 ms, and under 100 bytes of memory per fix beyond the record itself.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "coordtext/AngleText.h"
#include "coordtext/FixNames.h"
#include "fixdb/FixDB.h"
#include "fixdb/FixFile.h"
#include "fixdb/Sorting.h"
#include "geodesy/Coordinates.h"
#include "operations/Startup.h"
#include "settings/DisplaySettings.h"

namespace {

constexpr int FixCount = 100000;

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const fs::path folder = [] {
        fs::path path = fs::temp_directory_path() / "tellarc-fixdb-bench";
        fs::create_directories(path);
        return path;
    }();
    return folder;
}

std::string SourceFile() {
    return (Folder() / "source.fix").string();
}

// 100,000 fixes at random places, named like the user's fixes: a base name, mostly with a group.
const std::vector<FixRecord>& Fixes() {
    static const std::vector<FixRecord> fixes = [] {
        std::mt19937 random(20240611);
        std::uniform_real_distribution<long double> lat(-90, 90), lon(-180, 180);
        static constexpr const char* Groups[] = {"PL", "DE", "FR", "GB", "US", "AU",
                                                 "",   "NZ", "JP", "",   "CA"};
        std::vector<FixRecord> list;
        list.reserve(FixCount);
        for (int i = 0; i < FixCount; ++i) {
            std::string name = "F" + std::to_string(random() % 1000000);
            const std::string group = Groups[random() % std::size(Groups)];
            if (!group.empty())
                name += "/" + group;
            FixRecord record;
            SetFix(VectorFromLatLon(lat(random) * RadiansPerDegree, lon(random) * RadiansPerDegree), name,
                   record);
            list.push_back(record);
        }
        return list;
    }();
    return fixes;
}

void MakeSourceFile() {
    TFixDB store;
    for (const FixRecord& fix : Fixes())
        store.Add(fix);
    store.SaveToFile(SourceFile());
}

void BM_ReadLines(benchmark::State& state) {
    for (auto _ : state) {
        std::ifstream in(SourceFile(), std::ios::binary);
        std::string line;
        std::size_t lines = 0;
        while (std::getline(in, line))
            ++lines;
        benchmark::DoNotOptimize(lines);
    }
}

// The coordinate reading alone, on the coordinate part of every line of the file, on one thread: the
// work in ParseLatLon (the angle reader and the conversion to a unit vector) that the load spreads over
// several threads.
void BM_ParseLatLonOnly(benchmark::State& state) {
    std::vector<std::string> coordinates;
    {
        std::ifstream in(SourceFile(), std::ios::binary);
        std::string line;
        while (std::getline(in, line)) {
            line.pop_back(); // CR
            coordinates.push_back(line.substr(line.find(' ') + 1));
        }
    }
    for (auto _ : state) {
        FixRecord record;
        int valid = 0;
        for (const std::string& text : coordinates)
            valid += ParseLatLon(text, record);
        benchmark::DoNotOptimize(valid);
    }
}

void BM_LoadFromFile(benchmark::State& state) {
    for (auto _ : state) {
        auto store = std::make_unique<TFixDB>();
        store->LoadFromFile(SourceFile());
        benchmark::DoNotOptimize(store->Count());
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}

void BM_SaveToFile(benchmark::State& state) {
    TFixDB store;
    for (const FixRecord& fix : Fixes())
        store.Add(fix);
    const std::string target = (Folder() / "written.fix").string();
    for (auto _ : state)
        store.SaveToFile(target);
}

void BM_Sort(benchmark::State& state) {
    const auto kind = static_cast<SortKind>(state.range(0));
    SortReference = Fixes()[0].Position;
    for (auto _ : state) {
        state.PauseTiming();
        auto store = std::make_unique<TFixDB>();
        for (const FixRecord& fix : Fixes())
            store->Add(fix);
        state.ResumeTiming();
        store->Sort(kind);
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(BM_ReadLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseLatLonOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadFromFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveToFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Sort)->Arg(SortByName)->Arg(SortByGroup)->Arg(SortByDistance)->Unit(benchmark::kMillisecond);

// Keeps the time of each run (milliseconds per iteration) while the console shows them as usual.
class KeepingReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration)
                milliseconds[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> milliseconds;
};

// Heap bytes in use (allocated blocks with their bookkeeping) for one loaded store, per fix.
double HeapBytesPerFix() {
    const std::size_t before = mallinfo2().uordblks;
    auto store = std::make_unique<TFixDB>();
    store->LoadFromFile(SourceFile());
    const std::size_t after = mallinfo2().uordblks;
    return static_cast<double>(after - before) / store->Count();
}

} // namespace

int main(int argc, char** argv) {
    StartCore();
    ResetDisplaySettings();
    MakeSourceFile();

    benchmark::Initialize(&argc, argv);
    KeepingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);

    const double read = reporter.milliseconds["BM_ReadLines"];
    const double load = reporter.milliseconds["BM_LoadFromFile"];
    if (read > 0 && load > 0)
        std::printf("\nload %.1f ms, plain line reading %.1f ms: ratio %.2f (target <= 10, load < 150 ms)\n",
                    load, read, load / read);
    const double parse = reporter.milliseconds["BM_ParseLatLonOnly"];
    if (parse > 0 && load > 0)
        std::printf("ParseLatLon of every line on one thread %.1f ms; the load parses on up to %u threads\n",
                    parse, std::max(1u, std::thread::hardware_concurrency()));
    for (const char* name : {"BM_Sort/0", "BM_Sort/1", "BM_Sort/2"})
        if (reporter.milliseconds.count(name))
            std::printf("%s: %.1f ms (target < 300 ms)\n", name, reporter.milliseconds[name]);
    const double perFix = HeapBytesPerFix();
    std::printf("heap per loaded fix %.1f bytes: record %zu bytes, beyond it %.1f bytes (target < 100)\n",
                perFix, sizeof(FixRecord), perFix - static_cast<double>(sizeof(FixRecord)));

    std::error_code ignored;
    fs::remove_all(Folder(), ignored);
    benchmark::Shutdown();
    return 0;
}
