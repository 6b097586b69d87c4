// Time per call of the route routines on a fixed set of mixed random pairs of fixes, beside
// GeographicLib's exact Rhumb::Inverse on the same ellipsoid and pairs. Targets: RhumbInverse below
// 1 us; 100 waypoints of a great arc below 50 us.

#include <benchmark/benchmark.h>

#include <GeographicLib/Rhumb.hpp>

#include <cmath>
#include <random>
#include <vector>

#include "geodesy/Constants.h"
#include "geodesy/Coordinates.h"
#include "geodesy/Ellipsoid.h"
#include "geodesy/GreatCircle.h"
#include "geodesy/Rhumb.h"
#include "operations/Startup.h"

namespace {

constexpr std::size_t PairCount = 1024; // a power of two: indices wrap with a mask
constexpr long double DegreesPerRadian = 180 / Pi;

struct Pair {
    Vector a, b;
    RhumbResult rhumb;             // RhumbInverse(a, b)
    // The arc divided by 100.5, so 100 whole steps fit with half a step left over and rounding
    // cannot add or drop a waypoint.
    long double spacing;           // a hundred waypoints between a and b
    double lat1, lon1, lat2, lon2; // geodetic degrees, for the reference
};

// The tangent of the geodetic latitude is AxisRatio times that of the reduced latitude; atan2
// takes sine and cosine apart, so a zero cosine gives 90 degrees rather than a division by zero.
double GeodeticDegrees(const Vector& v) {
    const CosSin beta = ReducedLatitude(v);
    return static_cast<double>(std::atan2(AxisRatio * beta.Sin, beta.Cos) * DegreesPerRadian);
}

// Built on the first call and shared by the benchmarks after it; the fixed seed gives the same
// draws on each run.
const std::vector<Pair>& Pairs() {
    static const std::vector<Pair> pairs = [] {
        StartCore();
        InitRoutes();
        std::mt19937_64 rng(20240611);
        // The asin of a uniform value spreads points evenly by area on a sphere; the limit 0.99
        // keeps latitudes within about 81.9 degrees, away from the poles.
        std::uniform_real_distribution<long double> unit(-0.99L, 0.99L), angle(-Pi, Pi);
        std::vector<Pair> out;
        while (out.size() < PairCount) {
            const Vector a = VectorFromLatLon(std::asin(unit(rng)), angle(rng));
            const Vector b = VectorFromLatLon(std::asin(unit(rng)), angle(rng));
            // Coincident or antipodal points determine no single great circle. A dropped pair is
            // drawn anew, so the list still reaches PairCount.
            if (SameOrOpposing(a, b, SameOrOpposite))
                continue;
            out.push_back({a, b, RhumbInverse(a, b), ArcDistance(a, b) / 100.5L, GeodeticDegrees(a),
                           static_cast<double>(Longitude(a) * DegreesPerRadian), GeodeticDegrees(b),
                           static_cast<double>(Longitude(b) * DegreesPerRadian)});
        }
        return out;
    }();
    return pairs;
}

template <typename Call> void Run(benchmark::State& state, Call call) {
    // Fetched before the timed loop, so building the pairs is not measured.
    const std::vector<Pair>& pairs = Pairs();
    std::size_t i = 0;
    for (auto _ : state) {
        call(pairs[i]);
        // After 1023 comes 1024 & 1023 = 0.
        i = (i + 1) & (PairCount - 1);
    }
}

void BM_RhumbInverse(benchmark::State& state) {
    Run(state, [](const Pair& p) { benchmark::DoNotOptimize(RhumbInverse(p.a, p.b)); });
}
void BM_RhumbDestination(benchmark::State& state) {
    Run(state, [](const Pair& p) {
        benchmark::DoNotOptimize(RhumbDestination(p.a, p.rhumb.Course, p.rhumb.Length));
    });
}
void BM_EllipsoidRhumbInverse(benchmark::State& state) {
    Run(state, [](const Pair& p) { benchmark::DoNotOptimize(EllipsoidRhumbInverse(p.a, p.b)); });
}
void BM_ReferenceRhumbInverse(benchmark::State& state) {
    // Static, so it is constructed once however often the library calls this function, and the
    // lambda can use it without a capture. The radius is passed in metres.
    static const GeographicLib::Rhumb reference(static_cast<double>(EquatorialRadius * 1000),
                                                static_cast<double>(Flattening), true);
    Run(state, [](const Pair& p) {
        double s12, azi12;
        reference.Inverse(p.lat1, p.lon1, p.lat2, p.lon2, s12, azi12);
        benchmark::DoNotOptimize(s12);
        benchmark::DoNotOptimize(azi12);
    });
}
void BM_HundredWaypoints(benchmark::State& state) {
    Run(state, [](const Pair& p) { benchmark::DoNotOptimize(GreatCircleWaypoints(p.a, p.b, p.spacing)); });
}
void BM_MeridianCrossingsEveryDegree(benchmark::State& state) {
    Run(state, [](const Pair& p) { benchmark::DoNotOptimize(GreatCircleMeridians(p.a, p.b, Pi / 180)); });
}
void BM_Vertex(benchmark::State& state) {
    Run(state, [](const Pair& p) { benchmark::DoNotOptimize(Vertex(p.a, p.b)); });
}

BENCHMARK(BM_RhumbInverse);
BENCHMARK(BM_RhumbDestination);
BENCHMARK(BM_EllipsoidRhumbInverse);
BENCHMARK(BM_ReferenceRhumbInverse);
BENCHMARK(BM_HundredWaypoints);
BENCHMARK(BM_MeridianCrossingsEveryDegree);
BENCHMARK(BM_Vertex);

} // namespace

// This main does no setup of its own: StartCore and InitRoutes run through Pairs(), which a new
// benchmark must reach before calling the routines.
BENCHMARK_MAIN();
