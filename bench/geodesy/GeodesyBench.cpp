// Time per call of the engine's routines on a fixed set of mixed random pairs of fixes, and of
// GeographicLib's Geodesic::Inverse on the same pairs, with the ratio of the two inverse solutions
// printed at the end. Targets: GeodesicInverse no slower than the reference's inverse;
// EllipticArcDistance below 20 us; the great-circle routines below 0.5 us. The geodesic of nearly
// antipodal pairs, where Vincenty's iteration does not converge and Karney's method takes over, is
// timed apart against the reference on the same pairs, on a random set and on the pairs where giving
// up took longest; target: within 5 times the reference. Pairs that Vincenty's iteration solves only
// after many passes (its slow linear convergence next to the antipode) are timed apart too.

#include <benchmark/benchmark.h>

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "feedback/Exceptions.h"
#include "geodesy/Constants.h"
#include "geodesy/Coordinates.h"
#include "geodesy/Ellipsoid.h"
#include "geodesy/GreatArc.h"
#include "geodesy/GreatCircle.h"
#include "geodesy/KarneyGeodesic.h"
#include "operations/Startup.h"
#include "settings/DisplaySettings.h"

namespace {

constexpr std::size_t PairCount = 1024; // a power of two: indices wrap with a mask

struct Pair {
    Vector a, b;
    long double distance, azimuth; // ArcDistance and Azimuth of a to b
    double lat1, lon1, lat2, lon2; // degrees, for the reference
};

struct Workload {
    std::vector<Pair> pairs;
    std::vector<GreatArc> arcs;             // arcs[i] and arcs[i + 1] cross at a point
    std::vector<Pair> nearlyAntipodal;      // where Vincenty's iteration does not converge
    std::vector<Pair> worstNearlyAntipodal; // of those, where GeodesicInverse takes longest
    std::vector<Pair> slowlyConverging;     // where Vincenty's iteration converges after many passes
};

constexpr long double DegreesPerRadian = 180 / Pi;

// The pair a to b with the reference's geodetic latitudes and longitudes in degrees.
Pair MakePair(const Vector& a, const Vector& b, long double distance = 0, long double azimuth = 0) {
    const CosSin beta1 = ReducedLatitude(a), beta2 = ReducedLatitude(b);
    return {a,
            b,
            distance,
            azimuth,
            static_cast<double>(std::atan2(AxisRatio * beta1.Sin, beta1.Cos) * DegreesPerRadian),
            static_cast<double>(Longitude(a) * DegreesPerRadian),
            static_cast<double>(std::atan2(AxisRatio * beta2.Sin, beta2.Cos) * DegreesPerRadian),
            static_cast<double>(Longitude(b) * DegreesPerRadian)};
}

// Nanoseconds of the fastest of a few GeodesicInverse calls on p.
double GeodesicInverseNanoseconds(const Pair& p) {
    double best = 1e30;
    for (int i = 0; i < 3; ++i) {
        const auto start = std::chrono::steady_clock::now();
        benchmark::DoNotOptimize(GeodesicInverse(p.a, p.b));
        const auto stop = std::chrono::steady_clock::now();
        best = std::min(best, std::chrono::duration<double, std::nano>(stop - start).count());
    }
    return best;
}

// The count pairs of candidates on which GeodesicInverse takes longest.
std::vector<Pair> Slowest(std::vector<Pair> candidates, std::size_t count) {
    std::vector<std::pair<double, std::size_t>> times;
    for (std::size_t i = 0; i < candidates.size(); ++i)
        times.emplace_back(GeodesicInverseNanoseconds(candidates[i]), i);
    std::sort(times.rbegin(), times.rend());
    std::vector<Pair> slowest;
    for (std::size_t i = 0; i < count && i < times.size(); ++i)
        slowest.push_back(candidates[times[i].second]);
    return slowest;
}

// Half the pairs spread over the globe, half short lines up to 100 km; none nearly antipodal (where the
// geodesic takes the fallback, timed apart) and none at a pole (Destination refuses poles). Fixed seed.
const Workload& Data() {
    static const Workload data = [] {
        StartCore();
        ResetDisplaySettings();
        std::mt19937_64 rng(42);
        std::uniform_real_distribution<long double> unit(-1, 1), angle(-Pi, Pi), logKm(-3, 2);
        const auto anywhere = [&] { return VectorFromLatLon(std::asin(unit(rng)), angle(rng)); };
        Workload w;
        while (w.pairs.size() < PairCount) {
            const Vector a = anywhere();
            Vector b = anywhere();
            if (w.pairs.size() % 2 == 1 && !IsPole(a)) {
                b = Destination(a, std::pow(10.0L, logKm(rng)) / SphereRadius, angle(rng));
                Normalize(b);
            }
            if (IsPole(a) || IsPole(b) || SameOrOpposing(a, b, SameOrOpposite) || ArcDistance(a, b) > 3.1L)
                continue;
            try {
                GeodesicInverse(a, b);
            } catch (const Exception&) {
                continue;
            }
            w.pairs.push_back(MakePair(a, b, ArcDistance(a, b), Azimuth(a, b)));
        }
        for (const Pair& p : w.pairs)
            w.arcs.push_back(BuildArc(p.a, p.b));
        // Keep only arcs that meet their neighbour in one intersection (not on one circle, middles not
        // opposite), so that every ArcIntersection call succeeds.
        std::vector<GreatArc> kept;
        for (const GreatArc& arc : w.arcs) {
            try {
                if (!kept.empty())
                    ArcIntersection(kept.back(), arc);
                kept.push_back(arc);
            } catch (const Exception&) {
            }
        }
        w.arcs = kept;
        while (w.nearlyAntipodal.size() < 64) {
            const Vector a = anywhere();
            Vector b = a;
            NegateVector(b);
            if (IsPole(b))
                continue;
            b = Destination(b, std::pow(10.0L, logKm(rng)) / SphereRadius, angle(rng));
            Normalize(b);
            if (!SameOrOpposing(a, b, SameOrOpposite) && !VincentyInverse(a, b))
                w.nearlyAntipodal.push_back(MakePair(a, b));
        }
        // Candidates across the band where the iteration may fail: up to 0.6 deg short of the antipode
        // (about 65 km), near the equator and anywhere. The 16 slowest of each kind are kept.
        std::uniform_real_distribution<long double> logShort(-7, -2);
        std::vector<Pair> failing, converging;
        for (int i = 0; i < 6000; ++i) {
            const Vector a = i % 2 == 0 ? anywhere() : VectorFromLatLon(Pi / 60 * unit(rng), angle(rng));
            Vector b = a;
            NegateVector(b);
            if (IsPole(b))
                continue;
            b = Destination(b, std::pow(10.0L, logShort(rng)), angle(rng));
            Normalize(b);
            if (SameOrOpposing(a, b, SameOrOpposite))
                continue;
            (VincentyInverse(a, b) ? converging : failing).push_back(MakePair(a, b));
        }
        w.worstNearlyAntipodal = Slowest(failing, 16);
        w.slowlyConverging = Slowest(converging, 16);
        return w;
    }();
    return data;
}

// GeographicLib's own inverse on pair p.
void ReferenceInverse(const Pair& p) {
    static const GeographicLib::Geodesic reference(static_cast<double>(EquatorialRadius * 1000),
                                                   static_cast<double>(Flattening));
    double s12, azi1, azi2;
    reference.Inverse(p.lat1, p.lon1, p.lat2, p.lon2, s12, azi1, azi2);
    benchmark::DoNotOptimize(s12);
    benchmark::DoNotOptimize(azi1);
}

template <typename Call> void Run(benchmark::State& state, Call call) {
    const std::vector<Pair>& pairs = Data().pairs;
    std::size_t i = 0;
    for (auto _ : state) {
        call(pairs[i]);
        i = (i + 1) & (PairCount - 1);
    }
}

template <typename Call> void RunOn(const std::vector<Pair>& pairs, benchmark::State& state, Call call) {
    std::size_t i = 0;
    for (auto _ : state) {
        call(pairs[i]);
        i = (i + 1) % pairs.size();
    }
}

void BM_ArcDistance(benchmark::State& state) {
    Run(state, [](const Pair& p) { benchmark::DoNotOptimize(ArcDistance(p.a, p.b)); });
}
void BM_Azimuth(benchmark::State& state) {
    Run(state, [](const Pair& p) { benchmark::DoNotOptimize(Azimuth(p.a, p.b)); });
}
void BM_Destination(benchmark::State& state) {
    Run(state, [](const Pair& p) { benchmark::DoNotOptimize(Destination(p.a, p.distance, p.azimuth)); });
}
void BM_ArcIntersection(benchmark::State& state) {
    const std::vector<GreatArc>& arcs = Data().arcs;
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ArcIntersection(arcs[i], arcs[i + 1]));
        if (++i + 1 == arcs.size())
            i = 0;
    }
}
void BM_GeodesicInverse(benchmark::State& state) {
    Run(state, [](const Pair& p) { benchmark::DoNotOptimize(GeodesicInverse(p.a, p.b)); });
}
void BM_ReferenceInverse(benchmark::State& state) {
    Run(state, ReferenceInverse);
}
void BM_GeodesicInverseNearlyAntipodal(benchmark::State& state) {
    RunOn(Data().nearlyAntipodal, state,
          [](const Pair& p) { benchmark::DoNotOptimize(GeodesicInverse(p.a, p.b)); });
}
void BM_KarneyGeodesicInverseNearlyAntipodal(benchmark::State& state) {
    RunOn(Data().nearlyAntipodal, state,
          [](const Pair& p) { benchmark::DoNotOptimize(KarneyGeodesicInverse(p.a, p.b)); });
}
void BM_ReferenceInverseNearlyAntipodal(benchmark::State& state) {
    RunOn(Data().nearlyAntipodal, state, ReferenceInverse);
}
void BM_GeodesicInverseWorstNearlyAntipodal(benchmark::State& state) {
    RunOn(Data().worstNearlyAntipodal, state,
          [](const Pair& p) { benchmark::DoNotOptimize(GeodesicInverse(p.a, p.b)); });
}
void BM_ReferenceInverseWorstNearlyAntipodal(benchmark::State& state) {
    RunOn(Data().worstNearlyAntipodal, state, ReferenceInverse);
}
void BM_GeodesicInverseSlowlyConverging(benchmark::State& state) {
    RunOn(Data().slowlyConverging, state,
          [](const Pair& p) { benchmark::DoNotOptimize(GeodesicInverse(p.a, p.b)); });
}
void BM_ReferenceInverseSlowlyConverging(benchmark::State& state) {
    RunOn(Data().slowlyConverging, state, ReferenceInverse);
}
void BM_EllipticArcDistance(benchmark::State& state) {
    Run(state, [](const Pair& p) { benchmark::DoNotOptimize(EllipticArcDistance(p.a, p.b)); });
}

BENCHMARK(BM_ArcDistance);
BENCHMARK(BM_Azimuth);
BENCHMARK(BM_Destination);
BENCHMARK(BM_ArcIntersection);
BENCHMARK(BM_GeodesicInverse);
BENCHMARK(BM_ReferenceInverse);
BENCHMARK(BM_GeodesicInverseNearlyAntipodal);
BENCHMARK(BM_KarneyGeodesicInverseNearlyAntipodal);
BENCHMARK(BM_ReferenceInverseNearlyAntipodal);
BENCHMARK(BM_GeodesicInverseWorstNearlyAntipodal);
BENCHMARK(BM_ReferenceInverseWorstNearlyAntipodal);
BENCHMARK(BM_GeodesicInverseSlowlyConverging);
BENCHMARK(BM_ReferenceInverseSlowlyConverging);
BENCHMARK(BM_EllipticArcDistance);

// The console report, keeping each benchmark's best time per iteration (ns) over its repetitions for
// the closing ratio.
class RecordingReporter : public benchmark::ConsoleReporter {
public:
    std::map<std::string, double> nanoseconds;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type != Run::RT_Iteration || run.iterations <= 0)
                continue;
            const double ns = run.real_accumulated_time * 1e9 / static_cast<double>(run.iterations);
            const auto [at, added] = nanoseconds.emplace(run.benchmark_name(), ns);
            if (!added && ns < at->second)
                at->second = ns;
        }
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    Data();
    RecordingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* pairs : {"", "NearlyAntipodal", "WorstNearlyAntipodal", "SlowlyConverging"}) {
        const auto ours = reporter.nanoseconds.find(std::string("BM_GeodesicInverse") + pairs);
        const auto reference = reporter.nanoseconds.find(std::string("BM_ReferenceInverse") + pairs);
        if (ours != reporter.nanoseconds.end() && reference != reporter.nanoseconds.end())
            std::printf("GeodesicInverse / reference inverse%s%s: %.3f (%.1f ns / %.1f ns per call)\n",
                        *pairs ? ", " : "", pairs, ours->second / reference->second, ours->second,
                        reference->second);
    }
    benchmark::Shutdown();
    return 0;
}
