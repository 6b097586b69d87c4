#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "GeodesyTesting.h"
#include "geodesy/Constants.h"
#include "geodesy/Coordinates.h"
#include "geodesy/GreatCircle.h"
#include "geodesy/Vector.h"

namespace {

constexpr long double Step = 0x1p-39L; // one storage step just above 1 (40 significant bits)

struct RoundCase {
    const char* name;
    long double in;
    long double out;
};

TEST(RoundReal, FortyBitsHalvesAwayFromZeroUnderflowToPlusZero) {
    const RoundCase cases[] = {
        {"one", 1, 1},
        {"half step up rounds away", 1 + Step / 2, 1 + Step},
        {"half step down rounds away", -(1 + Step / 2), -(1 + Step)},
        {"just below half keeps", 1 + Step / 2 - 0x1p-63L, 1},
        {"just above half rounds up", 1 + Step / 2 + 0x1p-62L, 1 + Step},
        {"a third", 1.0L / 3, 733007751851.0L * 0x1p-41L}, // 2^41 / 3 = 733007751850.67
        {"smallest kept", 0x1p-128L, 0x1p-128L},
        {"rounds up into range", 0x1p-128L * (1 - 0x1p-42L), 0x1p-128L},
        {"below range is zero", 0x1p-129L, 0},
        {"negative below range is plus zero", -0x1p-130L, 0},
        {"largest kept", 0x1p127L - 0x1p87L, 0x1p127L - 0x1p87L},
        {"negative zero", -0.0L, 0},
    };
    for (const RoundCase& c : cases) {
        const double r = RoundReal(c.in);
        EXPECT_EQ(static_cast<long double>(r), c.out) << c.name;
        EXPECT_FALSE(std::signbit(r) && r == 0) << c.name << ": a stored zero has no sign";
    }
}

TEST(RoundReal, OutOfRangeAndNaNAreFloatingPointErrors) {
    EXPECT_THROW(RoundReal(0x1p127L), OverflowError);
    EXPECT_THROW(RoundReal(-(0x1p127L - 0x1p86L)), OverflowError); // rounds up to 2^127
    EXPECT_THROW(RoundReal(std::numeric_limits<long double>::infinity()), OverflowError);
    EXPECT_THROW(RoundReal(std::numeric_limits<long double>::quiet_NaN()), InvalidOpError);
}

class VectorOps : public GeodesyTest {};

TEST_F(VectorOps, StoredResultsAreRoundedScalarsAreNot) {
    const Vector a = Vector::Rounded(0.1L, 0.2L, 0.3L);
    const Vector b = Vector::Rounded(1.0L / 3, 2.0L / 7, 5.0L / 11);
    const long double ax = a.x, ay = a.y, az = a.z;
    const long double dot = (ax * b.x + ay * b.y) + az * b.z;
    EXPECT_EQ(DotProduct(a, b), dot);
    EXPECT_NE(DotProduct(a, b), static_cast<long double>(RoundReal(dot))) << "the dot product is not stored";
    EXPECT_EQ(VectorLength(a), std::sqrt((ax * ax + ay * ay) + az * az));

    const Vector sum = AddVectors(a, b);
    EXPECT_EQ(sum, Vector::Rounded(ax + b.x, ay + b.y, az + b.z));
    const Vector scaled = ScaleVector(b, Pi);
    EXPECT_EQ(scaled.x, RoundReal(b.x * Pi));
    EXPECT_NE(static_cast<long double>(scaled.x), b.x * Pi);
    const Vector cross = CrossProduct(a, b);
    EXPECT_EQ(cross.z, RoundReal(ax * b.y - ay * b.x));

    EXPECT_EQ(SubtractVectors(b, b), (Vector{0, 0, 0}));
    EXPECT_EQ(CrossProduct(Vector{1, 0, 0}, Vector{0, 1, 0}), (Vector{0, 0, 1}));
    Vector n = b;
    NegateVector(n);
    EXPECT_EQ(AddVectors(n, b), (Vector{0, 0, 0}));
}

TEST_F(VectorOps, NormalizeScalesAnyNonNullVector) {
    Vector tiny{1e-30, 0, 0};
    Normalize(tiny);
    EXPECT_EQ(tiny, (Vector{1, 0, 0}));

    Vector v{3, 4, 0};
    Normalize(v);
    EXPECT_EQ(v, Vector::Rounded(0.6L, 0.8L, 0));

    Vector w = Vector::Rounded(1e-20L, -2e-20L, 3e-20L);
    Normalize(w);
    EXPECT_NEAR(VectorLength(w), 1.0L, 2e-12L);
    EXPECT_EQ(w, Vector::Rounded(w.x, w.y, w.z));
}

TEST_F(VectorOps, NormalizeOfNullRaisesAndKeepsTheVector) {
    Vector null{0, 0, 0};
    EXPECT_EQ(ErrorText([&] { Normalize(null); }), "Cannot normalize a null vector");
    EXPECT_EQ(null, (Vector{0, 0, 0}));

    Vector target{0.6, 0.8, 0};
    EXPECT_EQ(ErrorText([&] { SetUnitVector(Vector{0, 0, 0}, target); }), "Cannot normalize a null vector");
    EXPECT_EQ(target, (Vector{0, 0, 0})) << "the target holds the source when normalising it fails";

    SetUnitVector(Vector{0, 2, 0}, target);
    EXPECT_EQ(target, (Vector{0, 1, 0}));
}

TEST(MathFunctions, ArcSineIsExactAtTheEnds) {
    EXPECT_EQ(ArcSine(1), HalfPi);
    EXPECT_EQ(ArcSine(-1), -HalfPi);
    EXPECT_EQ(ArcSine(0), 0);
    EXPECT_NEAR(ArcSine(0.5L), Pi / 6, 1e-18L);
    EXPECT_NEAR(ArcSine(-0.999999L), -std::asin(0.999999L), 1e-15L);
    // A half chord just over 1 by rounding is the half circle; beyond that the domain is left.
    EXPECT_EQ(ArcSine(1 + 1e-12L), HalfPi);
    EXPECT_EQ(ArcSine(-(1 + 1e-12L)), -HalfPi);
    EXPECT_THROW(ArcSine(1.1L), InvalidOpError);
}

struct Atan2Case {
    const char* name;
    long double y, x, want, tol;
};

TEST(MathFunctions, ArcTangent2CoversTheQuadrantsAndAxes) {
    const Atan2Case cases[] = {
        {"origin is +pi/2", 0, 0, HalfPi, 0},
        {"negative zero over zero is +pi/2", -0.0L, 0, HalfPi, 0},
        {"north axis", 2, 0, HalfPi, 0},
        {"south axis", -2, 0, -HalfPi, 0},
        {"west axis is +pi", 0, -1, Pi, 0},
        {"west axis with negative zero is +pi", -0.0L, -1, Pi, 0},
        {"just below west axis is near -pi", -0.0001L, -1, -Pi + 0.0001L, 1e-12L},
        // Below the west axis by less than half a unit of pi's last place, atan - pi rounds to -pi,
        // which lies outside the range: the same direction is +pi.
        {"a hair below west axis is +pi", -1e-22L, -1, Pi, 0},
        {"the least value below west axis is +pi", -std::numeric_limits<long double>::denorm_min(), -1, Pi,
         0},
        {"just clear of rounding to -pi stays below", -2e-19L, -1, -Pi + 2e-19L, 2e-19L},
        {"first quadrant", 1, 1, QuarterPi, 1e-19L},
        {"second quadrant", 1, -1, 3 * QuarterPi, 1e-18L},
        {"third quadrant", -1, -1, -3 * QuarterPi, 1e-18L},
        {"fourth quadrant", -1, 1, -QuarterPi, 1e-19L},
    };
    for (const Atan2Case& c : cases) {
        const long double got = ArcTangent2(c.y, c.x);
        EXPECT_NEAR(got, c.want, c.tol) << c.name;
        EXPECT_TRUE(got > -Pi && got <= Pi) << c.name;
    }
    EXPECT_LT(ArcTangent2(-2e-19L, -1), 0) << "only the value that rounds to -pi is mapped";
}

TEST(EarthModel, DerivedConstantsMatchTheirRunTimeComputation) {
    volatile long double a = 6378.137L, b = 6356.7523L; // keep the compiler from folding these
    const long double f = (a - b) / a;
    const long double e2 = (2 - f) * f;
    EXPECT_EQ(Flattening, f);
    EXPECT_EQ(EccentricitySquared, e2);
    EXPECT_EQ(OneMinusE2, 1 - e2);
    EXPECT_EQ(AxisRatio, a / b);
    EXPECT_EQ(SecondEccentricitySquared, e2 / (1 - e2));
    EXPECT_NEAR(1 / Flattening, 298.2570249L, 1e-7L);
    EXPECT_NEAR(EccentricitySquared, 0.0066943844420426L, 1e-16L);
    EXPECT_NEAR(AxisRatio, 1.0033640920694676L, 1e-16L);
    EXPECT_NEAR(SecondEccentricitySquared, 0.0067395012543871L, 1e-16L);
}

class Conversions : public GeodesyTest {};

TEST_F(Conversions, VectorFromGeocentricAtOriginAndPoles) {
    EXPECT_EQ(VectorFromGeocentric(0, 0), (Vector{1, 0, 0}));
    const Vector north = VectorFromGeocentric(HalfPi, 1.234L);
    EXPECT_EQ(north.z, 1);
    EXPECT_LE(std::fabs(north.x), 1e-19);
    EXPECT_LE(std::fabs(north.y), 1e-19);
    EXPECT_EQ(VectorFromGeocentric(-HalfPi, -2).z, -1);
    EXPECT_GT(VectorFromGeocentric(-0.0L, 0).x, 0);

    // x and y come from the rounded cosine, z from the sine of the latitude.
    const long double lat = 0.3L, c = RoundReal(std::cos(lat));
    const Vector v = VectorFromGeocentric(-lat, 0.7L);
    EXPECT_EQ(v.z, -RoundReal(std::sin(lat)));
    EXPECT_EQ(v.x, RoundReal(std::cos(0.7L) * c));
    EXPECT_EQ(v.y, RoundReal(std::sin(0.7L) * c));
}

// Regression: z taken as sqrt(1 - c*c) from the rounded cosine put every point within about 6 m of the
// equator onto it, and moved points within 0.001 deg of it by up to 0.3 m.
TEST_F(Conversions, PointsNearTheEquatorKeepTheirLatitude) {
    const long double metre = 1e-3L / SphereRadius; // radians of the sphere
    const struct {
        const char* name;
        long double lat;
    } cases[] = {
        {"3 m north", 3 * metre},         {"3 m south", -3 * metre},       {"10 cm north", 0.1L * metre},
        {"0.001 deg north", Rad(0.001L)}, {"0.01 deg south", -Rad(0.01L)},
    };
    for (const auto& c : cases) {
        const Vector v = VectorFromGeocentric(c.lat, 0.5L);
        // 1e-11 rad is 0.06 mm, far below the 0.0001 deg (11 m) or 0.01' (18 m) shown at most.
        EXPECT_NEAR(GeocentricLatitude(v), c.lat, 1e-11L) << c.name;
        EXPECT_EQ(v.z < 0, c.lat < 0) << c.name;
    }
}

// A vector as a fix stores it: normalised.
Vector Stored(const Vector& v) {
    Vector unit;
    SetUnitVector(v, unit);
    return unit;
}

// GeocentricLatitude as it was taken everywhere before the poles got their own form.
long double LatitudeByArcSine(const Vector& v) {
    return ArcSine(v.z);
}

// Near a pole the arcsine of z magnified z's storage step by 1 / cos lat: the first row was shown as
// 89.99989071697 deg, 1.6e-7 rad (1 m) off, a vector that is itself right to 7e-17. The first two
// references are 50-digit values made with python3's mpmath (60 digits working precision) from the
// spherical direct formula, sin lat2 = sin lat1 cos d + cos lat1 sin d cos az, with the degrees and
// kilometres as written (d = 0.000006367 km / 6367.4357 km); the south row is its mirror image.
// The rest are vectors made from the latitude itself, whose x and y hold the colatitude to 40 bits.
TEST_F(Conversions, LatitudesNearThePolesAtTheStorageFloor) {
    const long double destination = 1.570794581230775547617309235119244811057997343942L;
    const auto fixAt = [](long double latDeg, long double lonDeg, long double km, long double azDeg) {
        return Stored(Destination(Stored(VectorFromGeocentric(Rad(latDeg), Rad(lonDeg))), km / SphereRadius,
                                  Rad(azDeg)));
    };
    const struct {
        const char* name;
        Vector v;
        long double want; // radians
        long double tolerance;
    } cases[] = {
        {"6 mm from 89.9999 N", fixAt(89.9999L, 33.755585656670L, 0.000006367L, -103.568899645L), destination,
         1e-16L},
        {"6 mm from 89.9999 S", fixAt(-89.9999L, 33.755585656670L, 0.000006367L, -76.431100355L),
         -destination, 1e-16L},
        {"1.5e-6 rad from the North Pole", Stored(VectorFromGeocentric(HalfPi - 1.5e-6L, 2)),
         HalfPi - 1.5e-6L, 1e-17L},
        {"1e-4 rad from the South Pole", Stored(VectorFromGeocentric(-HalfPi + 1e-4L, -1)), -HalfPi + 1e-4L,
         1e-16L},
        {"0.01 rad from the North Pole", Stored(VectorFromGeocentric(HalfPi - 0.01L, 3)), HalfPi - 0.01L,
         1e-14L},
        {"0.14 rad from the South Pole", Stored(VectorFromGeocentric(-HalfPi + 0.14L, 0.5L)), -HalfPi + 0.14L,
         3e-13L},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(GeocentricLatitude(c.v), c.want, c.tolerance) << c.name;

    // The poles themselves.
    EXPECT_EQ(GeocentricLatitude(Vector{0, 0, 1}), HalfPi);
    EXPECT_EQ(GeocentricLatitude(Vector{0, 0, -1}), -HalfPi);
    EXPECT_EQ(GeocentricLatitude(VectorFromGeocentric(HalfPi, 1.234L)), HalfPi);
    EXPECT_EQ(GeocentricLatitude(VectorFromGeocentric(-HalfPi, -2)), -HalfPi);
    // Under EllipticLatitude the shown latitude follows.
    DisplaySettings.EllipticLatitude = true;
    EXPECT_NEAR(Deg(Latitude(Stored(Fix(89.9999L, 10)))), 89.9999L, 1e-14L);
    EXPECT_NEAR(Deg(Latitude(Stored(Fix(-89.999999L, 10)))), -89.999999L, 1e-14L);
}

// Unit vectors over the globe, and latitudes from the edge of the zones around the poles
// (NearAxisCosine) out to the equator and inwards to the poles. Outside the zones every latitude is, bit
// for bit, the arcsine of z; inside them it is within the storage floor of the latitude it was made
// from, where the arcsine was up to 5e-13 / cos lat off.
TEST_F(Conversions, LatitudeOutsideThePoleZonesIsTheArcSineBitForBit) {
    std::mt19937_64 rng(577);
    std::uniform_real_distribution<long double> unit(-1, 1), angle(-Pi, Pi);
    const long double zoneEdge = std::acos(NearAxisCosine); // colatitude
    std::uniform_real_distribution<long double> beyondEdge(-13, std::log10(HalfPi - zoneEdge));
    std::uniform_real_distribution<long double> withinEdge(std::log10(1e-6L), std::log10(zoneEdge));
    long outside = 0, inside = 0;
    std::string firstMismatch;
    long double worstInside = 0;
    for (int i = 0; i < 100000; ++i) {
        const long double sign = unit(rng) < 0 ? -1 : 1;
        const long double lats[] = {std::asin(unit(rng)),
                                    sign * (HalfPi - zoneEdge - std::pow(10.0L, beyondEdge(rng))),
                                    sign * (HalfPi - std::pow(10.0L, withinEdge(rng)))};
        for (const long double lat : lats) {
            const Vector v = Stored(VectorFromGeocentric(lat, angle(rng)));
            const long double got = GeocentricLatitude(v);
            if (std::fabs(static_cast<long double>(v.z)) < NearAxisCosine) {
                ++outside;
                const long double old = LatitudeByArcSine(v);
                if (std::memcmp(&got, &old, 10) != 0 && firstMismatch.empty())
                    firstMismatch = std::to_string(static_cast<double>(v.z));
            } else {
                ++inside;
                // x and y hold cos lat through the rounding of the cosine, of their products and of the
                // normalising scale: the colatitude to 2^-39 of itself, 2.6e-13 rad at the edge.
                worstInside = std::max(worstInside, std::fabs(got - lat));
            }
        }
    }
    EXPECT_EQ(firstMismatch, "") << "a latitude outside the zones changed, at z = " << firstMismatch;
    EXPECT_GT(outside, 150000);
    EXPECT_GT(inside, 100000);
    EXPECT_LE(worstInside, 3e-13L);
}

TEST_F(Conversions, GeodeticAndGeocentricLatitudes) {
    const long double psi = GeodeticToGeocentric(QuarterPi);
    EXPECT_NEAR(psi, 0.78204L, 1e-5L);
    EXPECT_NEAR(Deg(psi), 44.8076L, 1e-4L);
    EXPECT_NEAR(GeocentricToGeodetic(psi), QuarterPi, 1e-18L);
    EXPECT_EQ(GeodeticToGeocentric(HalfPi), HalfPi);
    EXPECT_EQ(GeodeticToGeocentric(-HalfPi), -HalfPi);
    EXPECT_EQ(GeocentricToGeodetic(HalfPi), HalfPi);
    EXPECT_EQ(GeocentricToGeodetic(-HalfPi), -HalfPi);
    EXPECT_EQ(GeodeticToGeocentric(0), 0);
    // Both branches agree where they meet, and the conversion is odd.
    const long double below = std::nextafter(QuarterPi, 0.0L);
    EXPECT_NEAR(GeodeticToGeocentric(below), psi, 1e-18L);
    EXPECT_EQ(GeodeticToGeocentric(-0.4L), -GeodeticToGeocentric(0.4L));
    // tan psi = (1 - e^2) tan phi.
    EXPECT_NEAR(std::tan(GeodeticToGeocentric(1.2L)), OneMinusE2 * std::tan(1.2L), 1e-17L);
}

TEST_F(Conversions, LatitudeAndLongitudeComeBackUnderBothSettings) {
    const struct {
        long double lat, lon;
    } points[] = {{0, 0}, {45, 90}, {-37.95, 144.42}, {89.5, -179.5}, {-60, 179.999}, {10, -0.001}};
    for (bool elliptic : {true, false}) {
        DisplaySettings.EllipticLatitude = elliptic;
        for (const auto& p : points) {
            const Vector v = Fix(p.lat, p.lon);
            // 1e-8 deg is about 1 mm.
            EXPECT_NEAR(Deg(Latitude(v)), p.lat, 1e-8L) << elliptic << " " << p.lat;
            EXPECT_NEAR(Deg(Longitude(v)), p.lon, 1e-9L) << elliptic << " " << p.lon;
        }
    }
    EXPECT_EQ(Longitude(Vector{0, 0, 1}), 0);
    EXPECT_EQ(Longitude(Vector{0, 0, -1}), 0);
    EXPECT_EQ(Longitude(Vector{-1, 0, 0}), Pi);
    // A latitude beyond the pole turns the longitude round; a longitude a hair east then lies a hair
    // below the negative x axis, whose direction is written as +180 deg.
    EXPECT_EQ(Longitude(Fix(100, 1e-22L)), Pi);
    EXPECT_EQ(Longitude(Vector{-1, -0x1p-100, 0}), Pi);
}

TEST_F(Conversions, IsPoleOnlyForZRoundedToOne) {
    EXPECT_TRUE(IsPole(Vector{0, 0, 1}));
    EXPECT_TRUE(IsPole(Vector{0, 0, -1}));
    const Vector nearPole = VectorFromGeocentric(HalfPi - 9e-7L, 0.3L);
    EXPECT_EQ(nearPole.z, 1);
    EXPECT_TRUE(IsPole(nearPole));
    const Vector off = VectorFromGeocentric(HalfPi - 2e-6L, 0.3L);
    EXPECT_EQ(static_cast<long double>(off.z), 1 - 2 * 0x1p-40L);
    EXPECT_FALSE(IsPole(off));
    const Vector offSouth = VectorFromGeocentric(-HalfPi + 2e-6L, 0.3L);
    EXPECT_FALSE(IsPole(offSouth));
    EXPECT_FALSE(IsPole(Vector::Rounded(0, 0, 1 - 0x1p-40L)));
}

TEST_F(Conversions, ReinterpretLatitudeKeepsTheShownNumbers) {
    DisplaySettings.EllipticLatitude = false;
    const Vector onSphere = Fix(45, 10);
    Vector v = onSphere;

    DisplaySettings.EllipticLatitude = true;
    ReinterpretLatitude(v);
    EXPECT_NEAR(Deg(Latitude(v)), 45, 1e-9L);
    EXPECT_NEAR(Deg(Longitude(v)), 10, 1e-9L);
    EXPECT_NEAR(Deg(GeocentricLatitude(v)), 44.8076L, 1e-4L);
    EXPECT_NEAR(ArcDistance(onSphere, v) * SphereRadius, 21.4L, 0.1L) << "moved about 21 km";
    EXPECT_LT(v.z, onSphere.z) << "moved south";

    DisplaySettings.EllipticLatitude = false;
    ReinterpretLatitude(v);
    EXPECT_TRUE(Near(v, onSphere, 2e-12L));

    // On the polar axis the longitude is taken as pi/2; the vector stays on the pole.
    for (bool elliptic : {true, false}) {
        DisplaySettings.EllipticLatitude = elliptic;
        Vector pole{0, 0, 1};
        ReinterpretLatitude(pole);
        EXPECT_EQ(pole.z, 1);
        EXPECT_TRUE(IsPole(pole));
    }
}

} // namespace
