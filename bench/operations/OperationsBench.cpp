// Time of each operation from fix positions to its logged and shown record, with the ellipsoidal parts
// (geodetic latitudes, elliptic great arc, geodesic) off (argument 0) and on (argument 1).

#include <benchmark/benchmark.h>

#include <string>

#include "bench/operations/BenchAirports.h"
#include "coordtext/FixNames.h"
#include "fixdb/FixDB.h"
#include "geodesy/Constants.h"
#include "geodesy/Coordinates.h"
#include "operations/Operations.h"
#include "operations/Startup.h"
#include "settings/DisplaySettings.h"

namespace {

// A view that takes the texts as a window would, so the record's strings are really handed over.
class CopyingView : public LogView {
public:
    void ShowLogRecord(const std::string& line1, const std::string& line2, const std::string& line3,
                       const std::string& lineText) override {
        shown_ = line1;
        shown_ += line2;
        shown_ += line3;
        shown_ += lineText;
        benchmark::DoNotOptimize(shown_.data());
    }
    void EnableNextFix(bool) override {}

private:
    std::string shown_;
};

// Typical operands: airports a few hundred to a few thousand kilometres apart, and one far pair.
enum : int { Waw = 1, Lhr, Jfk, Fco, Osl, Cai, Syd };

struct Setup {
    TFixDB fixes;
    WinLogDB log;
    CopyingView view;

    explicit Setup(bool ellipsoid) {
        StartCore();
        ResetDisplaySettings();
        DisplaySettings.SoundOn = false;
        DisplaySettings.EllipticLatitude = ellipsoid;
        DisplaySettings.EllipticArc = ellipsoid;
        DisplaySettings.GeodesicLine = ellipsoid;
        AddBenchAirports(fixes);
        log.SetView(&view);
    }
    ~Setup() { log.SetView(nullptr); }
};

template <typename Op> void Run(benchmark::State& state, Op op) {
    Setup s(state.range(0) != 0);
    for (auto _ : state)
        op(s);
    benchmark::DoNotOptimize(s.log.Count());
}

void BM_DoFFDist(benchmark::State& state) {
    Run(state, [](Setup& s) { DoFFDist(s.fixes, s.log, Waw, Jfk); });
}
// The longest arcs take the most integration steps.
void BM_DoFFDistLong(benchmark::State& state) {
    Run(state, [](Setup& s) { DoFFDist(s.fixes, s.log, Waw, Syd); });
}
void BM_DoFFDistNext(benchmark::State& state) {
    Run(state, [](Setup& s) {
        DoFFDist(s.fixes, s.log, Waw, Lhr);
        DoFFDist(s.fixes, s.log, 0, Jfk);
    });
    state.SetItemsProcessed(state.iterations() * 2);
}
void BM_DoAFDist(benchmark::State& state) {
    Run(state, [](Setup& s) { DoAFDist(s.fixes, s.log, Lhr, Cai, Fco); });
}
void BM_DoAADist(benchmark::State& state) {
    Run(state, [](Setup& s) { DoAADist(s.fixes, s.log, Lhr, Waw, Fco, Osl); });
}
void BM_DoMidp(benchmark::State& state) {
    Run(state, [](Setup& s) { DoMidp(s.fixes, s.log, Waw, Jfk); });
}
void BM_DoAzim(benchmark::State& state) {
    Run(state, [](Setup& s) { DoAzim(s.fixes, s.log, Waw, Jfk); });
}
void BM_DoFixAt(benchmark::State& state) {
    Run(state, [](Setup& s) { DoFixAt(s.fixes, s.log, Waw, 0.2L, 1.1L); });
}
void BM_DoProj(benchmark::State& state) {
    Run(state, [](Setup& s) { DoProj(s.fixes, s.log, Lhr, Cai, Fco); });
}
void BM_DoInters(benchmark::State& state) {
    Run(state, [](Setup& s) { DoInters(s.fixes, s.log, Lhr, Cai, Fco, Osl); });
}

} // namespace

BENCHMARK(BM_DoFFDist)->Arg(0)->Arg(1);
BENCHMARK(BM_DoFFDistLong)->Arg(0)->Arg(1);
BENCHMARK(BM_DoFFDistNext)->Arg(0)->Arg(1);
BENCHMARK(BM_DoAFDist)->Arg(0)->Arg(1);
BENCHMARK(BM_DoAADist)->Arg(0)->Arg(1);
BENCHMARK(BM_DoMidp)->Arg(0)->Arg(1);
BENCHMARK(BM_DoAzim)->Arg(0)->Arg(1);
BENCHMARK(BM_DoFixAt)->Arg(0)->Arg(1);
BENCHMARK(BM_DoProj)->Arg(0)->Arg(1);
BENCHMARK(BM_DoInters)->Arg(0)->Arg(1);

BENCHMARK_MAIN();
