// GeodesicInverse against an independent solution of the inverse problem (GeographicLib's Geodesic,
// accurate to some nanometres), on our ellipsoid and on a fixed set of generated pairs away from nearly
// antipodal points; and on nearly antipodal pairs, where GeodesicInverse takes Karney's method (that same
// library) wherever Vincenty's iteration does not converge, against the library's other solution, by
// elliptic integrals (GeodesicExact), which shares no code with the first. GeographicLib is given the
// geodetic latitude of the direction of our vectors (the one the geodesic works from, through the reduced
// latitude) and their longitude, so both solve the same problem. The latitude shown, ArcSine(z), takes the
// vector as of unit length; stored vectors are so only to about 1e-12, which near a pole moves it by
// millimetres.

#include <gtest/gtest.h>

#include <GeographicLib/Geodesic.hpp>
#include <GeographicLib/GeodesicExact.hpp>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "GeodesyTesting.h"
#include "geodesy/Ellipsoid.h"
#include "geodesy/GreatCircle.h"

namespace {

// Degrees: tan(geodetic latitude) = (a / b) tan(reduced latitude).
double GeodeticLatitudeOfDirection(const Vector& v) {
    const CosSin beta = ReducedLatitude(v);
    return static_cast<double>(Deg(std::atan2(AxisRatio * beta.Sin, beta.Cos)));
}

struct Pair {
    std::string name;
    Vector p1, p2;
};

// A pair counts as nearly antipodal (where the iteration may not converge) when it is more than this
// far apart on the sphere, or its longitude difference is within this of a half circle while the fixes
// lie close to the equator on either side.
constexpr long double AntipodalMargin = Pi / 180; // 1 deg

bool NearlyAntipodal(const Vector& a, const Vector& b) {
    if (SameOrOpposing(a, b, OpposingOnly) || ArcDistance(a, b) > Pi - AntipodalMargin)
        return true;
    const long double dLon = std::fabs(std::remainder(Longitude(b) - Longitude(a), 2 * Pi));
    return dLon > Pi - AntipodalMargin &&
           std::fabs(GeocentricLatitude(a) + GeocentricLatitude(b)) < AntipodalMargin;
}

// Mixed pairs: spread over the globe, short lines from 1 m to 100 km, lines along the equator and
// meridians, and lines from near the poles. Fixed seed.
std::vector<Pair> GeneratedPairs() {
    std::mt19937_64 rng(20240611);
    std::uniform_real_distribution<long double> unit(-1, 1), angle(-Pi, Pi), logMetres(0, 5);
    const auto anywhere = [&] { return VectorFromLatLon(std::asin(unit(rng)), angle(rng)); };
    std::vector<Pair> pairs;
    const auto add = [&](const std::string& kind, const Vector& a, const Vector& b) {
        if (!NearlyAntipodal(a, b) && !SameOrOpposing(a, b, SameOrOpposite))
            pairs.push_back({kind + " " + std::to_string(pairs.size()), a, b});
    };
    for (int i = 0; i < 300; ++i)
        add("global", anywhere(), anywhere());
    for (int i = 0; i < 100; ++i) {
        const Vector a = anywhere();
        if (IsPole(a))
            continue;
        const long double km = std::pow(10.0L, logMetres(rng)) * 1e-3L;
        Vector b = Destination(a, km / SphereRadius, angle(rng));
        Normalize(b);
        add("short", a, b);
    }
    for (int i = 0; i < 40; ++i) {
        add("equator", VectorFromLatLon(0, angle(rng)), VectorFromLatLon(0, angle(rng)));
        const long double lon = angle(rng);
        add("meridian", VectorFromLatLon(HalfPi * unit(rng), lon), VectorFromLatLon(HalfPi * unit(rng), lon));
        add("polar", VectorFromLatLon(Rad(89.9L) + Rad(0.1L) * unit(rng), angle(rng)), anywhere());
    }
    return pairs;
}

// Geodetic latitudes, the start-up default.
class GeodesicReference : public GeodesyTest {};

TEST_F(GeodesicReference, AgreesWithAnIndependentSolution) {
    const GeographicLib::Geodesic reference(static_cast<double>(EquatorialRadius * 1000),
                                            static_cast<double>(Flattening));
    const std::vector<Pair> pairs = GeneratedPairs();
    ASSERT_GE(pairs.size(), 300u);

    // Worst disagreements: length in mm; azimuth in arc-seconds on lines of 1 km and more, and on shorter
    // lines as the sideways offset in micrometres that it makes at the far end.
    long double worstMm = 0, worstArcsec = 0, worstOffsetUm = 0, worstAnyArcsec = 0;
    std::string worstMmPair, worstArcsecPair, worstOffsetPair, worstAnyArcsecPair;
    const auto keep = [](long double value, const std::string& name, long double& worst, std::string& at) {
        if (value > worst) {
            worst = value;
            at = name;
        }
    };
    for (const Pair& pair : pairs) {
        const GeodesicResult ours = GeodesicInverse(pair.p1, pair.p2);
        double s12 = 0, azi1 = 0, azi2 = 0;
        reference.Inverse(GeodeticLatitudeOfDirection(pair.p1), static_cast<double>(Deg(Longitude(pair.p1))),
                          GeodeticLatitudeOfDirection(pair.p2), static_cast<double>(Deg(Longitude(pair.p2))),
                          s12, azi1, azi2);
        const long double mm = std::fabs(ours.Length * SphereRadius * 1e6L - s12 * 1e3L);
        const long double radians = std::fabs(std::remainder(ours.Azimuth - Rad(azi1), 2 * Pi));
        const long double arcsec = Deg(radians) * 3600;
        const long double offsetUm = radians * s12 * 1e6L;
        // Vincenty's series carry a truncation error of up to about 0.1 mm on the longest lines. The
        // iteration stops when the longitude moves by less than 1e-12 rad (up to 6 um on the ground) and
        // the azimuth comes from the pass before, so on short lines it is good to some micrometres
        // sideways; on long lines to about 1e-4 arc-seconds.
        EXPECT_LT(mm, 0.1L) << pair.name << ", " << s12 << " m";
        EXPECT_LT(offsetUm, 10 + 1e-4L / 206264.8L * s12 * 1e6L) << pair.name << ", " << s12 << " m";
        keep(mm, pair.name, worstMm, worstMmPair);
        keep(arcsec, pair.name, worstAnyArcsec, worstAnyArcsecPair);
        if (s12 >= 1000)
            keep(arcsec, pair.name, worstArcsec, worstArcsecPair);
        else
            keep(offsetUm, pair.name, worstOffsetUm, worstOffsetPair);
    }
    std::cout << pairs.size() << " pairs; worst disagreement: length " << static_cast<double>(worstMm)
              << " mm (" << worstMmPair << "); azimuth " << static_cast<double>(worstArcsec)
              << " arcsec on lines of 1 km and more (" << worstArcsecPair << "); sideways on shorter lines "
              << static_cast<double>(worstOffsetUm) << " um (" << worstOffsetPair << "), that is "
              << static_cast<double>(worstAnyArcsec) << " arcsec (" << worstAnyArcsecPair << ")\n";
    RecordProperty("WorstLengthMm", std::to_string(static_cast<double>(worstMm)));
    RecordProperty("WorstAzimuthArcsec", std::to_string(static_cast<double>(worstArcsec)));
    RecordProperty("WorstSidewaysUm", std::to_string(static_cast<double>(worstOffsetUm)));
}

// Nearly antipodal pairs: anywhere on the globe from 1.3e-6 rad (just outside the antipodal tolerance) to
// 3 deg short of the antipode, and close to the equator, where the iteration gives up the most. Fixed
// seed.
std::vector<Pair> NearlyAntipodalPairs() {
    std::mt19937_64 rng(20261223);
    std::uniform_real_distribution<long double> unit(-1, 1), angle(-Pi, Pi), exponent(-5.9L, -1.3L);
    std::vector<Pair> pairs;
    const auto add = [&](const std::string& kind, const Vector& a, long double shortBy, long double towards) {
        Vector antipode = a;
        NegateVector(antipode);
        if (IsPole(antipode))
            return;
        Vector b = Destination(antipode, shortBy, towards);
        Normalize(b);
        if (!SameOrOpposing(a, b, SameOrOpposite))
            pairs.push_back({kind + " " + std::to_string(pairs.size()), a, b});
    };
    for (int i = 0; i < 400; ++i) {
        add("anywhere", VectorFromLatLon(std::asin(unit(rng)), angle(rng)), std::pow(10.0L, exponent(rng)),
            angle(rng));
        add("equatorial", VectorFromLatLon(Rad(2) * unit(rng), angle(rng)), std::pow(10.0L, exponent(rng)),
            angle(rng));
    }
    return pairs;
}

TEST_F(GeodesicReference, NearlyAntipodalPairsToo) {
    const GeographicLib::GeodesicExact reference(static_cast<double>(EquatorialRadius * 1000),
                                                 static_cast<double>(Flattening));
    const std::vector<Pair> pairs = NearlyAntipodalPairs();
    int byKarney = 0;
    long double worstMm = 0, worstOffsetUm = 0, worstKarneyMm = 0, worstKarneyOffsetUm = 0;
    for (const Pair& pair : pairs) {
        const bool converges = VincentyInverse(pair.p1, pair.p2).has_value();
        byKarney += !converges;
        const GeodesicResult ours = GeodesicInverse(pair.p1, pair.p2);
        double s12 = 0, azi1 = 0, azi2 = 0, m12 = 0;
        reference.Inverse(GeodeticLatitudeOfDirection(pair.p1), static_cast<double>(Deg(Longitude(pair.p1))),
                          GeodeticLatitudeOfDirection(pair.p2), static_cast<double>(Deg(Longitude(pair.p2))),
                          s12, azi1, azi2, m12);
        const long double mm = std::fabs(ours.Length * SphereRadius * 1e6L - s12 * 1e3L);
        // Near the antipode the geodesics from a point fan out and meet again: a change of azimuth moves
        // the far end sideways only by the reduced length m12 times the change, and the azimuth is only
        // as well defined as that.
        const long double radians = std::fabs(std::remainder(ours.Azimuth - Rad(azi1), 2 * Pi));
        const long double offsetUm = radians * std::fabs(m12) * 1e6L;
        EXPECT_TRUE(ours.Azimuth > -Pi && ours.Azimuth <= Pi) << pair.name;
        if (converges) {
            // The iteration leaves the longitude on the auxiliary sphere good to some 1e-11 rad, which
            // here moves the far end by tens of micrometres: within the 0.1 mm of the series, as the
            // length.
            EXPECT_LT(mm, 0.1L) << pair.name << ", " << s12 << " m";
            EXPECT_LT(offsetUm, 100) << pair.name << ", m12 " << m12 << " m";
            worstMm = std::max(worstMm, mm);
            worstOffsetUm = std::max(worstOffsetUm, offsetUm);
        } else {
            // Karney's series are good to some nanometres.
            EXPECT_LT(mm, 1e-4L) << pair.name << ", " << s12 << " m";
            EXPECT_LT(offsetUm, 0.1L) << pair.name << ", m12 " << m12 << " m";
            worstKarneyMm = std::max(worstKarneyMm, mm);
            worstKarneyOffsetUm = std::max(worstKarneyOffsetUm, offsetUm);
        }
    }
    EXPECT_GT(byKarney, 0);
    EXPECT_LT(byKarney, static_cast<int>(pairs.size()));
    std::cout << pairs.size() << " nearly antipodal pairs, " << byKarney
              << " by Karney's method; worst disagreement: Vincenty's " << static_cast<double>(worstMm)
              << " mm, " << static_cast<double>(worstOffsetUm) << " um sideways; Karney's "
              << static_cast<double>(worstKarneyMm) << " mm, " << static_cast<double>(worstKarneyOffsetUm)
              << " um sideways\n";
}

} // namespace
