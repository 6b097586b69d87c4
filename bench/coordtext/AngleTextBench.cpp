// Cost of the angle texts and the coordinate reader, per call.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "coordtext/AngleText.h"
#include "coordtext/FixRecord.h"
#include "coordtext/NumberText.h"
#include "geodesy/Coordinates.h"
#include "settings/DisplaySettings.h"

namespace {

// 1024 angles spread over (-pi, pi].
std::vector<long double> Angles() {
    std::vector<long double> angles;
    // The half step in 511.5 centres the 1024 values on zero without hitting it: i = 0 gives about
    // -3.1385 and i = 1023 about 3.1385, both just inside pi.
    for (int i = 0; i < 1024; ++i)
        angles.push_back((i - 511.5L) * 0.0061359L);
    return angles;
}

void BM_FormatAngle(benchmark::State& state) {
    ResetDisplaySettings();
    DisplaySettings.AngleFormat = static_cast<uint8_t>(state.range(0));
    const bool high = state.range(1) != 0;
    const std::vector<long double> angles = Angles();
    std::size_t i = 0;
    for (auto _ : state) {
        // The mask wraps the index at the 1024 entries of Angles(); another count there needs
        // another mask here, and a power of two.
        benchmark::DoNotOptimize(FormatAngle(angles[i++ & 1023], high));
    }
    // The settings are shared by the whole program, so the format chosen here must not carry over
    // into the next benchmark.
    ResetDisplaySettings();
}
// Four formats times two values of high: eight runs.
BENCHMARK(BM_FormatAngle)->ArgsProduct({{0, 1, 2, 3}, {0, 1}});

void BM_FixedText(benchmark::State& state) {
    const std::vector<long double> angles = Angles();
    std::size_t i = 0;
    for (auto _ : state) {
        // The conversion to degrees, up to about 179.8 either way, is timed too.
        benchmark::DoNotOptimize(FixedText(angles[i++ & 1023] * DegreesPerRadian, 10, 6));
    }
}
BENCHMARK(BM_FixedText);

void BM_ParseLatLon(benchmark::State& state) {
    ResetDisplaySettings();
    const std::string texts[] = {"52.229676N 21.012229E", "52\\13'47\"N 21\\00'44\"E", "52N1347 21E0044",
                                 "52\\13.78'S 21\\00.73'W"};
    // The argument indexes texts unchecked, so DenseRange below must end at the last entry, 3.
    const std::string& text = texts[state.range(0)];
    FixRecord record;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseLatLon(text, record));
    }
    state.SetLabel(text);
}
BENCHMARK(BM_ParseLatLon)->DenseRange(0, 3);

void BM_ReadReal(benchmark::State& state) {
    long double value = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ReadReal("52.229676", value));
    }
}
BENCHMARK(BM_ReadReal);

void BM_VectorFromLatLon(benchmark::State& state) {
    ResetDisplaySettings();
    for (auto _ : state) {
        // Read as radians, about 52.23 and 21.01 degrees, close to the first text of
        // BM_ParseLatLon.
        benchmark::DoNotOptimize(VectorFromLatLon(0.9115L, 0.3667L));
    }
}
BENCHMARK(BM_VectorFromLatLon);

} // namespace

BENCHMARK_MAIN();
