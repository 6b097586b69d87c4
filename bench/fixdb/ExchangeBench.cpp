// Reading and writing 100,000 waypoints as GPX and as CSV, through the store's LoadFromFile and
// SaveToFile. Target: each under 300 ms (the window's part, drawing the list, comes on top and is
// measured with the window).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "coordtext/AngleText.h"
#include "coordtext/NumberText.h"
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

// Names as other programs write them: mixed case, blanks, marked letters, now and then none.
std::string FreeName(std::mt19937& random, int i) {
    static constexpr const char* Words[] = {"Harbour", "Kraków Główny", "St. John's", "Point", "Łódź", "Marina",
                                            "Fuel dock", ""};
    return std::string(Words[random() % std::size(Words)]) + " " + std::to_string(i);
}

// The two source files, written once by hand the way other programs write them.
void MakeSources() {
    std::mt19937 random(20261223);
    std::uniform_real_distribution<double> lat(-90, 90), lon(-180, 180);
    std::ofstream gpx(Folder() / "source.gpx", std::ios::binary);
    std::ofstream csv(Folder() / "source.csv", std::ios::binary);
    gpx << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<gpx version=\"1.1\" creator=\"bench\">\n";
    csv << "Name,Latitude,Longitude,Comment\r\n";
    for (int i = 0; i < PointCount; ++i) {
        const std::string name = FreeName(random, i);
        const std::string la = FixedText(lat(random), 0, 9);
        const std::string lo = FixedText(lon(random), 0, 9);
        gpx << "  <wpt lat=\"" << la << "\" lon=\"" << lo << "\">\n    <ele>12.5</ele>\n    <name>" << name
            << "</name>\n    <sym>Flag</sym>\n  </wpt>\n";
        csv << '"' << name << "\"," << la << ',' << lo << ",\"a comment, with a comma\"\r\n";
    }
    gpx << "</gpx>\n";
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
