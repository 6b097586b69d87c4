// Time per call of the engine's routines on a fixed set of mixed random pairs of fixes, and of
// GeographicLib's Geodesic::Inverse on the same pairs, with the ratio of the two inverse solutions
// printed at the end. Targets: GeodesicInverse no slower than the reference's inverse;
// EllipticArcDistance below 20 us; the great-circle routines below 0.5 us. The geodesic of nearly
// antipodal pairs, where Vincenty's iteration gives up after 1024 passes and Karney's method takes
// over, is timed apart.

#include <benchmark/benchmark.h>

#include <GeographicLib/Geodesic.hpp>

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
#include "mainwin/DisplaySettings.h"
#include "operations/Startup.h"

namespace {

constexpr std::size_t PairCount = 1024; // a power of two: indices wrap with a mask

struct Pair {
    Vector a, b;
    long double distance, azimuth; // ArcDistance and Azimuth of a to b
    double lat1, lon1, lat2, lon2; // degrees, for the reference
};

struct Workload {
    std::vector<Pair> pairs;
    std::vector<GreatArc> arcs;        // arcs[i] and arcs[i + 1] cross at a point
    std::vector<Pair> nearlyAntipodal; // where Vincenty's iteration does not converge
};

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
            const CosSin beta1 = ReducedLatitude(a), beta2 = ReducedLatitude(b);
            constexpr long double toDeg = 180 / Pi;
            w.pairs.push_back({a, b, ArcDistance(a, b), Azimuth(a, b),
                               static_cast<double>(std::atan2(AxisRatio * beta1.Sin, beta1.Cos) * toDeg),
                               static_cast<double>(Longitude(a) * toDeg),
                               static_cast<double>(std::atan2(AxisRatio * beta2.Sin, beta2.Cos) * toDeg),
                               static_cast<double>(Longitude(b) * toDeg)});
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
                w.nearlyAntipodal.push_back({a, b, 0, 0, 0, 0, 0, 0});
        }
        return w;
    }();
    return data;
}

template <typename Call> void Run(benchmark::State& state, Call call) {
    const std::vector<Pair>& pairs = Data().pairs;
    std::size_t i = 0;
    for (auto _ : state) {
        call(pairs[i]);
        i = (i + 1) & (PairCount - 1);
    }
}

template <typename Call> void RunNearlyAntipodal(benchmark::State& state, Call call) {
    const std::vector<Pair>& pairs = Data().nearlyAntipodal;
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
    const GeographicLib::Geodesic reference(static_cast<double>(EquatorialRadius * 1000),
                                            static_cast<double>(Flattening));
    Run(state, [&reference](const Pair& p) {
        double s12, azi1, azi2;
        reference.Inverse(p.lat1, p.lon1, p.lat2, p.lon2, s12, azi1, azi2);
        benchmark::DoNotOptimize(s12);
        benchmark::DoNotOptimize(azi1);
    });
}
void BM_GeodesicInverseNearlyAntipodal(benchmark::State& state) {
    RunNearlyAntipodal(state, [](const Pair& p) { benchmark::DoNotOptimize(GeodesicInverse(p.a, p.b)); });
}
void BM_KarneyGeodesicInverseNearlyAntipodal(benchmark::State& state) {
    RunNearlyAntipodal(state,
                       [](const Pair& p) { benchmark::DoNotOptimize(KarneyGeodesicInverse(p.a, p.b)); });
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
    const auto ours = reporter.nanoseconds.find("BM_GeodesicInverse");
    const auto reference = reporter.nanoseconds.find("BM_ReferenceInverse");
    if (ours != reporter.nanoseconds.end() && reference != reporter.nanoseconds.end())
        std::printf("GeodesicInverse / reference inverse: %.3f (%.1f ns / %.1f ns per call)\n",
                    ours->second / reference->second, ours->second, reference->second);
    benchmark::Shutdown();
    return 0;
}
