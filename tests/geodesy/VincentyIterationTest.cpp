// Vincenty's iteration gives up early where it cannot converge, and nowhere else. Every pair is compared
// with the iteration that runs out its 1024 passes (kept below as it was): where that one converges the
// passes and the result are the same to the bit; where it does not, both give nothing, and the geodesic
// is Karney's, checked against GeographicLib's solution by elliptic integrals (GeodesicExact). The pairs:
// named lines, a grid across the band of nearly antipodal pairs where the iteration turns from slow
// convergence to none, random pairs across that band, and random pairs over the whole globe. Fixed seeds.

#include <gtest/gtest.h>

#include <GeographicLib/GeodesicExact.hpp>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "GeodesyTesting.h"
#include "feedback/Exceptions.h"
#include "geodesy/Ellipsoid.h"
#include "geodesy/GreatCircle.h"
#include "geodesy/KarneyGeodesic.h"
#include "geodesy/Trig.h"

namespace {

class VincentyIteration : public GeodesyTest {};

// The iteration that stops only after 1024 passes: the same arithmetic in the same order as
// VincentyInverse, without giving up early.
struct FullIteration {
    std::optional<GeodesicResult> result;
    int passes = 0;       // 1025 when it does not converge
    bool invalid = false; // raised InvalidOpError
};

FullIteration RunFullIteration(const Vector& p1, const Vector& p2) {
    FullIteration run;
    const CosSin u1 = ReducedLatitude(p1);
    const CosSin u2 = ReducedLatitude(p2);
    const long double cc = u1.Cos * u2.Cos;
    const long double cs = u1.Cos * u2.Sin;
    const long double ss = u1.Sin * u2.Sin;
    const long double bigL = Longitude(p2) - Longitude(p1);
    long double lambda = bigL;
    long double t1, t2, sinSigma, cosSigma, sigma, cos2Alpha, cos2SigmaM, d;
    for (;;) {
        const SineCosine l = SinCos(lambda);
        const long double sinLambda = l.Sin;
        const long double cosLambda = l.Cos;
        t1 = u2.Cos * sinLambda;
        t2 = u1.Sin * u2.Cos * cosLambda - cs;
        sinSigma = Hypotenuse(t1, t2);
        cosSigma = cc * cosLambda + ss;
        if (sinSigma == 0) {
            run.invalid = true;
            return run;
        }
        const long double sinAlpha = cc * sinLambda / sinSigma;
        cos2Alpha = 1 - sinAlpha * sinAlpha;
        cos2SigmaM = cos2Alpha > 0 ? cosSigma - 2 * ss / cos2Alpha : 2 * ss;
        d = 2 * cos2SigmaM * cos2SigmaM - 1;
        const long double c = Flattening * cos2Alpha * (4 + Flattening * (4 - 3 * cos2Alpha)) / 16;
        sigma = ArcTangent2(sinSigma, cosSigma);
        const long double lambdaPrev = lambda;
        lambda =
            bigL + (1 - c) * Flattening * sinAlpha * (sigma + c * sinSigma * (cos2SigmaM + c * cosSigma * d));
        ++run.passes;
        if (run.passes > 1024)
            return run;
        if (std::fabs(lambdaPrev - lambda) < NullTolerance)
            break;
    }
    GeodesicResult result;
    result.Azimuth = ArcTangent2(t1, -t2);
    const long double u2sq = SecondEccentricitySquared * cos2Alpha;
    const long double w = std::sqrt(u2sq + 1) + 1;
    const long double k1 = (w - 2) / w;
    const long double seriesA = (1 + k1 * k1 / 4) / (1 - k1);
    const long double seriesB = k1 * (1 - 3 * k1 * k1 / 8);
    const long double deltaSigma =
        seriesB * sinSigma *
        (cos2SigmaM + seriesB / 4 *
                          (cosSigma * d - seriesB / 6 * cos2SigmaM * (4 * sinSigma * sinSigma - 3) *
                                              (4 * cos2SigmaM * cos2SigmaM - 3)));
    result.Length = PolarRadius * seriesA * (sigma - deltaSigma) / SphereRadius;
    if (std::isnan(result.Length) || std::isnan(result.Azimuth))
        run.invalid = true;
    else
        run.result = result;
    return run;
}

// The same bits (the 80 significant bits of the extended format).
bool SameBits(long double x, long double y) {
    return std::memcmp(&x, &y, 10) == 0;
}
bool SameBits(const GeodesicResult& x, const GeodesicResult& y) {
    return SameBits(x.Length, y.Length) && SameBits(x.Azimuth, y.Azimuth);
}

// Degrees: the geodetic latitude of the surface point in the direction of v.
double GeodeticLatitudeDegrees(const Vector& v) {
    const CosSin beta = ReducedLatitude(v);
    return static_cast<double>(Deg(std::atan2(AxisRatio * beta.Sin, beta.Cos)));
}

struct Pair {
    std::string name;
    Vector p, q;
};

// What the comparisons of one sweep found.
struct Tally {
    int converged = 0, slowestConverged = 0; // passes of the slowest line that converged
    int gaveUp = 0, gaveUpEarly = 0;         // of those that did not converge, early ones
    int latestEarlyGiveUp = 0;               // passes of the latest of those
};

// Compares VincentyInverse, its passes and GeodesicInverse with the full iteration on pair, and the
// geodesic of an early give-up with the exact solution.
void Compare(const Pair& pair, Tally& tally) {
    static const GeographicLib::GeodesicExact exact(static_cast<double>(EquatorialRadius * 1000),
                                                    static_cast<double>(Flattening));
    const FullIteration full = RunFullIteration(pair.p, pair.q);
    if (full.invalid) {
        EXPECT_THROW(VincentyInverse(pair.p, pair.q), InvalidOpError) << pair.name;
        EXPECT_THROW(GeodesicInverse(pair.p, pair.q), InvalidOpError) << pair.name;
        return;
    }
    int passes = -1;
    const std::optional<GeodesicResult> got = VincentyInverse(pair.p, pair.q, &passes);
    const GeodesicResult geodesic = GeodesicInverse(pair.p, pair.q);
    if (full.result) {
        ++tally.converged;
        tally.slowestConverged = std::max(tally.slowestConverged, full.passes);
        ASSERT_TRUE(got.has_value()) << pair.name << " converges after " << full.passes << " passes";
        EXPECT_EQ(passes, full.passes) << pair.name;
        EXPECT_TRUE(SameBits(*got, *full.result)) << pair.name;
        EXPECT_TRUE(SameBits(geodesic, *full.result)) << pair.name;
        return;
    }
    ++tally.gaveUp;
    EXPECT_FALSE(got.has_value()) << pair.name;
    EXPECT_GE(passes, 4) << pair.name;
    EXPECT_LE(passes, 1025) << pair.name;
    const GeodesicResult karney = KarneyGeodesicInverse(pair.p, pair.q);
    EXPECT_TRUE(SameBits(geodesic, karney)) << pair.name;
    if (passes < 1025) {
        ++tally.gaveUpEarly;
        tally.latestEarlyGiveUp = std::max(tally.latestEarlyGiveUp, passes);
        double s12 = 0, azi1 = 0, azi2 = 0, m12 = 0;
        exact.Inverse(GeodeticLatitudeDegrees(pair.p), static_cast<double>(Deg(Longitude(pair.p))),
                      GeodeticLatitudeDegrees(pair.q), static_cast<double>(Deg(Longitude(pair.q))), s12, azi1,
                      azi2, m12);
        EXPECT_NEAR(geodesic.Length * SphereRadius * 1e3L, s12, 1e-7L) << pair.name; // 0.1 um
        // The azimuth is only as well defined as the far end's sideways move, m12 times its change.
        const long double radians = std::fabs(std::remainder(geodesic.Azimuth - Rad(azi1), 2 * Pi));
        EXPECT_LT(radians * std::fabs(m12), 1e-7L) << pair.name;
    }
}

// Lines that the iteration solves, slowly or at once, and lines where its passes fall into a cycle of
// two values at once, which it now gives up after four passes instead of 1025.
TEST_F(VincentyIteration, NamedLines) {
    const struct {
        const char* name;
        Vector p, q;
        int passes;    // of the full iteration; 1025: no convergence
        int maxPasses; // of VincentyInverse
    } cases[] = {
        {"2 deg short of the antipode, through the pole", Fix(30, 40), Fix(-28, -140), 1, 1},
        {"0.56 deg short, converging after 1017 passes", Fix(0, 0), Fix(0.37L, 179.442L), 1017, 1017},
        {"0.52 deg short, converging after 946 passes", Fix(0, 0), Fix(0.52L, 179.622L), 946, 946},
        {"on the equator, 0.5 deg short", Fix(0, 0), Fix(0, 179.5), 1025, 4},
        {"0.5 deg north, 0.3 deg short", Fix(0, 0), Fix(0.5, 179.7), 1025, 4},
        {"1e-4 rad short, off the equator", Fix(10, 20), Fix(-10, -159.99427L), 1025, 4},
        {"antipodes on the equator", Fix(0, 0), Fix(0, 180), 1025, 4},
        {"45 deg, 0.1 deg short", Fix(45, 10), Fix(-45, -170.1L), 1025, 4},
        {"60 deg south, a little off", Fix(-60, 100), Fix(60.05L, -80.2L), 1025, 4},
        // Converges too slowly to finish in 1024 passes; the progress does not tell that early.
        {"0.65 deg short, slower than the limit", Fix(0, 0), Fix(0.2L, 179.352L), 1025, 1025},
    };
    for (const auto& c : cases) {
        const FullIteration full = RunFullIteration(c.p, c.q);
        ASSERT_FALSE(full.invalid) << c.name;
        EXPECT_EQ(full.passes, c.passes) << c.name;
        int passes = -1;
        const std::optional<GeodesicResult> got = VincentyInverse(c.p, c.q, &passes);
        EXPECT_LE(passes, c.maxPasses) << c.name;
        EXPECT_EQ(got.has_value(), full.result.has_value()) << c.name;
        Tally tally;
        Compare({c.name, c.p, c.q}, tally);
    }
}

// A grid over the band next to the antipode of a point at four latitudes, as far as the iteration
// converges slowly or not at all (some 0.7 deg of longitude and, near the equator, 0.6 deg of latitude,
// both shrinking with the cosine of the latitude).
TEST_F(VincentyIteration, GridAcrossTheBand) {
    Tally tally;
    for (const long double lat : {0.0L, 0.3L, 35.0L, -70.0L}) {
        const long double scale = std::cos(Rad(lat));
        for (int i = -15; i <= 15; ++i)
            for (int j = 0; j <= 40; ++j) {
                const long double dLat = 0.04L * i * scale, dLon = 0.018L * j;
                const Pair pair{"grid " + std::to_string(static_cast<double>(lat)) + " " + std::to_string(i) +
                                    " " + std::to_string(j),
                                Fix(lat, 10), Fix(-lat + dLat, -170 - dLon)};
                if (!SameOrOpposing(pair.p, pair.q, SameOrOpposite))
                    Compare(pair, tally);
            }
    }
    // The grid reaches both sides of where the iteration stops converging in 1024 passes.
    EXPECT_GT(tally.slowestConverged, 900);
    EXPECT_GT(tally.gaveUp - tally.gaveUpEarly, 0);
    std::cout << tally.converged << " converged (slowest after " << tally.slowestConverged << " passes), "
              << tally.gaveUp << " did not, " << tally.gaveUpEarly << " given up early (latest after "
              << tally.latestEarlyGiveUp << " passes)\n";
}

// Random pairs across the band: from 1e-7 rad to 0.5 rad short of the antipode, in any direction,
// anywhere on the globe and near the equator; and random pairs over the globe.
TEST_F(VincentyIteration, RandomPairs) {
    std::mt19937_64 rng(20240611);
    std::uniform_real_distribution<long double> unit(-1, 1), angle(-Pi, Pi), exponent(-7, -0.3L);
    Tally band, globe;
    for (int i = 0; i < 3000; ++i) {
        const Vector a = i % 2 == 0 ? VectorFromLatLon(std::asin(unit(rng)), angle(rng))
                                    : VectorFromLatLon(Rad(3) * unit(rng), angle(rng));
        Vector antipode = a;
        NegateVector(antipode);
        if (IsPole(antipode))
            continue;
        Vector b = Destination(antipode, std::pow(10.0L, exponent(rng)), angle(rng));
        Normalize(b);
        if (!SameOrOpposing(a, b, SameOrOpposite))
            Compare({"band " + std::to_string(i), a, b}, band);
    }
    for (int i = 0; i < 3000; ++i) {
        const Vector a = VectorFromLatLon(std::asin(unit(rng)), angle(rng));
        const Vector b = VectorFromLatLon(std::asin(unit(rng)), angle(rng));
        if (!SameOrOpposing(a, b, SameOrOpposite))
            Compare({"globe " + std::to_string(i), a, b}, globe);
    }
    EXPECT_GT(band.slowestConverged, 200);
    EXPECT_GT(band.gaveUpEarly, 0);
    std::cout << "band: " << band.converged << " converged (slowest after " << band.slowestConverged
              << " passes), " << band.gaveUp << " did not, " << band.gaveUpEarly
              << " given up early (latest after " << band.latestEarlyGiveUp
              << " passes); globe: " << globe.converged << " converged, " << globe.gaveUp << " did not\n";
}

} // namespace
