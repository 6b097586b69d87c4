#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "GeodesyTesting.h"
#include "geodesy/GreatCircle.h"

namespace {

class GreatCircle : public SphereTest {};

// The angle between the directions of two stored vectors, worked out apart from the engine: the
// arctangent of the lengths of the cross and dot products, taken from the unrounded components, is well
// conditioned over the whole half circle. It holds for vectors of any length.
long double AngleBetween(const Vector& a, const Vector& b) {
    const long double ax = a.x, ay = a.y, az = a.z;
    const long double cx = ay * b.z - az * b.y, cy = az * b.x - ax * b.z, cz = ax * b.y - ay * b.x;
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), ax * b.x + ay * b.y + az * b.z);
}

// The chord form alone, 2 asin(|a - b| / 2), as ArcDistance computed every angle before it took the sum
// of the vectors beyond a quarter circle.
long double ChordForm(const Vector& a, const Vector& b) {
    return 2 * ArcSine(VectorLength(SubtractVectors(a, b)) * 0.5L);
}

// Stored unit vectors are of unit length only to about 1e-12 each (40-bit components), which moves an
// angle taken from a chord by up to the sum of the two, and the rounded chord adds up to 1e-12 of its
// own: no formula on them does better than this. 19 micrometres on the Earth.
constexpr long double StorageFloor = 3e-12L;

TEST_F(GreatCircle, SameOrOpposingWithinTheChordTolerance) {
    const Vector a = Fix(20, 30);
    const Vector atOpposite = Fix(-20, -150);
    const struct {
        const char* name;
        Vector b;
        bool opposingOnly, sameOrOpposite;
    } cases[] = {
        {"itself", a, false, true},
        {"0.9e-6 rad away", Fix(20, 30 + Deg(0.9e-6L) / std::cos(Rad(20))), false, true},
        {"1.1e-6 rad away", Fix(20, 30 + Deg(1.1e-6L) / std::cos(Rad(20))), false, false},
        {"antipode", atOpposite, true, true},
        {"0.9e-6 rad from the antipode", Fix(-20 + Deg(0.9e-6L), -150), true, true},
        {"1.1e-6 rad from the antipode", Fix(-20 + Deg(1.1e-6L), -150), false, false},
        {"a quarter circle", Fix(20, 120), false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SameOrOpposing(a, c.b, OpposingOnly), c.opposingOnly) << c.name;
        EXPECT_EQ(SameOrOpposing(a, c.b, SameOrOpposite), c.sameOrOpposite) << c.name;
    }
}

TEST_F(GreatCircle, ArcDistanceFromTheChord) {
    const Vector a = Fix(20, 30);
    EXPECT_EQ(ArcDistance(a, a), 0);
    const Vector close = Fix(20 + Deg(1e-7L), 30);
    EXPECT_TRUE(SameOrOpposing(a, close, SameOrOpposite));
    EXPECT_NEAR(ArcDistance(a, close), 1e-7L, 1e-12L);
    EXPECT_NEAR(ArcDistance(Vector{1, 0, 0}, Vector{0, 1, 0}), HalfPi, 1e-18L);
    EXPECT_NEAR(ArcDistance(Vector{1, 0, 0}, Fix(0, 179.9)), Rad(179.9), StorageFloor);
    EXPECT_NEAR(ArcDistance(Vector{1, 0, 0}, Fix(0, 170)), Rad(170), StorageFloor);
    EXPECT_EQ(ErrorText([&] { ArcDistance(a, Fix(-20, -150)); }), "Same or opposing fixes");

    // Against the cosine law on points spread over the globe.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> lat(-89, 89), lon(-180, 180);
    for (int i = 0; i < 200; ++i) {
        const Vector p = Fix(lat(rng), lon(rng)), q = Fix(lat(rng), lon(rng));
        const long double d = std::acos(std::clamp(DotProduct(p, q), -1.0L, 1.0L));
        EXPECT_NEAR(ArcDistance(p, q), d, 1e-9L);
        EXPECT_EQ(ArcDistance(p, q), ArcDistance(q, p));
    }
}

// Near the antipode the chord form magnified the chord's storage step by 1 / sqrt(1 - c^2 / 4): the
// first three rows were off by 2.2e-8, 9.4e-8 and 2.1e-6 rad (14 cm, 0.6 m and 13.6 m).
TEST_F(GreatCircle, ArcDistanceNearTheAntipodeAtTheStorageFloor) {
    const struct {
        const char* name;
        Vector a, b;
    } cases[] = {
        {"1e-4 rad short of the antipode", Fix(10, 20), Fix(-10, -159.99427L)},
        {"1e-5 rad short of the antipode", Fix(10, 20), Fix(-10, -159.999427L)},
        {"2e-6 rad short of the antipode", Fix(45, 0), Fix(-44.9999L, 179.9999L)},
        {"just outside the antipodal tolerance", Fix(20, 30), Fix(-20 + Deg(1.1e-6L), -150)},
        {"0.1 deg short on the equator", Fix(0, 0), Fix(0, 179.9)},
        {"across a pole, 5e-4 deg short", Fix(89.999L, 0), Fix(-89.9995L, 180)},
        {"three eighths of a circle", Fix(0, 0), Fix(0, 135)},
        {"a hair beyond a quarter circle", Fix(0, 0), Fix(0, 90 + 1e-9L)},
    };
    for (const auto& c : cases) {
        const long double want = AngleBetween(c.a, c.b);
        EXPECT_NEAR(ArcDistance(c.a, c.b), want, StorageFloor) << c.name;
        EXPECT_EQ(ArcDistance(c.b, c.a), ArcDistance(c.a, c.b)) << c.name;
    }
}

// Pairs spread over the globe, short lines from 1e-7 rad up, and lines running close to a quarter
// circle, in every direction. Fixed seed.
std::vector<std::pair<Vector, Vector>> PairsUpToAQuarterCircle() {
    std::mt19937_64 rng(2718);
    std::uniform_real_distribution<long double> unit(-1, 1), angle(-Pi, Pi), exponent(-7, std::log10(HalfPi));
    std::uniform_real_distribution<long double> nearRightAngle(-1e-9L, 1e-9L);
    const auto anywhere = [&] { return VectorFromGeocentric(std::asin(unit(rng)), angle(rng)); };
    std::vector<std::pair<Vector, Vector>> pairs;
    for (int i = 0; i < 60000; ++i) {
        const Vector a = anywhere();
        pairs.emplace_back(a, anywhere());
        if (IsPole(a))
            continue;
        Vector b = Destination(a, std::pow(10.0L, exponent(rng)), angle(rng));
        Normalize(b);
        pairs.emplace_back(a, b);
        b = Destination(a, HalfPi + nearRightAngle(rng), angle(rng));
        Normalize(b);
        pairs.emplace_back(a, b);
    }
    return pairs;
}

// Up to a quarter circle every distance is bit for bit the chord form; the sum form takes over only
// beyond it, and meets the chord form there within the storage floor.
TEST_F(GreatCircle, ArcDistanceUpToAQuarterCircleIsTheChordFormBitForBit) {
    long compared = 0, beyond = 0;
    std::string firstMismatch;
    for (const auto& [a, b] : PairsUpToAQuarterCircle()) {
        const long double chordForm = ChordForm(a, b);
        const long double got = ArcDistance(a, b);
        if (chordForm <= HalfPi) {
            ++compared;
            if (got != chordForm && firstMismatch.empty())
                firstMismatch = std::to_string(static_cast<double>(chordForm));
        } else if (chordForm < HalfPi + 1e-8L) {
            // Each form is within the floor of the true angle, the vectors' lengths moving them
            // opposite ways.
            ++beyond;
            EXPECT_NEAR(got, chordForm, 2 * StorageFloor);
        }
    }
    EXPECT_EQ(firstMismatch, "") << "a distance up to a quarter circle changed";
    EXPECT_GT(compared, 100000);
    EXPECT_GT(beyond, 10000) << "the switch at a quarter circle is crossed";
}

TEST_F(GreatCircle, ArcDistanceBeyondAQuarterCircleAtTheStorageFloor) {
    std::mt19937_64 rng(31415);
    std::uniform_real_distribution<long double> unit(-1, 1), angle(-Pi, Pi),
        exponent(-5.9L, std::log10(HalfPi));
    long double worst = 0;
    for (int i = 0; i < 50000; ++i) {
        const Vector a = VectorFromGeocentric(std::asin(unit(rng)), angle(rng));
        Vector antipode = a;
        NegateVector(antipode);
        if (IsPole(antipode))
            continue;
        // Short of the antipode by 1.3e-6 rad (just outside the antipodal tolerance) to a quarter circle.
        Vector b = Destination(antipode, std::pow(10.0L, exponent(rng)), angle(rng));
        Normalize(b);
        worst = std::max(worst, std::fabs(ArcDistance(a, b) - AngleBetween(a, b)));
    }
    EXPECT_LE(worst, StorageFloor);
    char worstText[32];
    std::snprintf(worstText, sizeof worstText, "%.3g", static_cast<double>(worst));
    RecordProperty("WorstErrorBeyondAQuarterCircle", worstText);
}

TEST_F(GreatCircle, MidpointAndCirclePole) {
    const Vector x{1, 0, 0}, y{0, 1, 0};
    const long double half = std::sqrt(0.5L);
    EXPECT_TRUE(Near(Midpoint(x, y), half, half, 0, 1e-12L));
    EXPECT_EQ(Midpoint(x, x), x);
    EXPECT_EQ(ErrorText([&] { Midpoint(x, Vector{-1, 0, 0}); }), "Same or opposing fixes");

    EXPECT_EQ(CirclePole(x, y), (Vector{0, 0, 1}));
    EXPECT_EQ(CirclePole(y, x), (Vector{0, 0, -1}));
    const Vector a = Fix(10, 20), b = Fix(-30, 60);
    const Vector g = CirclePole(a, b);
    EXPECT_NEAR(VectorLength(g), 1, 2e-12L);
    EXPECT_NEAR(DotProduct(g, a), 0, 1e-12L);
    EXPECT_NEAR(DotProduct(g, b), 0, 1e-12L);
    EXPECT_EQ(ErrorText([&] { CirclePole(a, a); }), "Same or opposing fixes");
    EXPECT_EQ(ErrorText([&] { CirclePole(a, Fix(-10, -160)); }), "Same or opposing fixes");
}

TEST_F(GreatCircle, AzimuthCases) {
    const Vector origin = Fix(0, 0);
    const struct {
        const char* name;
        Vector from, to;
        long double want, tol;
    } cases[] = {
        {"due east", origin, Fix(0, 90), HalfPi, 1e-12L},
        {"due west", origin, Fix(0, -90), -HalfPi, 1e-12L},
        {"due north", origin, Fix(10, 0), 0, 1e-12L},
        {"due south", origin, Fix(-10, 0), Pi, 0},
        {"south along a meridian is exactly pi", Fix(50, 10), Fix(40, 10), Pi, 0},
        {"from the North Pole", NorthPole, Fix(30, 77), Pi, 0},
        {"from the South Pole", Vector{0, 0, -1}, Fix(30, 77), 0, 0},
        {"to the North Pole", Fix(45, 0), NorthPole, 0, 0},
        {"to the South Pole", Fix(45, 0), Vector{0, 0, -1}, Pi, 0},
        {"north-east", origin, Fix(1e-3, 1e-3), QuarterPi, 1e-6L},
        {"south-west", origin, Fix(-1e-3, -1e-3), -3 * QuarterPi, 1e-6L},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Azimuth(c.from, c.to), c.want, c.tol) << c.name;

    EXPECT_EQ(ErrorText([&] { Azimuth(origin, origin); }), "Same or opposing fixes");
    EXPECT_EQ(ErrorText([&] { Azimuth(origin, Fix(0, 180)); }), "Same or opposing fixes");
}

// The initial course worked out apart from the engine: the components of b along the east and north
// directions at a, from the unrounded components.
long double CourseBetween(const Vector& a, const Vector& b) {
    const long double ax = a.x, ay = a.y, az = a.z;
    const long double h = std::sqrt(ax * ax + ay * ay);
    const long double ex = -ay / h, ey = ax / h;                           // east: z x a, normalised
    const long double nx = -az * ey, ny = az * ex, nz = ax * ey - ay * ex; // north: a x east
    return std::atan2(ex * b.x + ey * b.y, nx * b.x + ny * b.y + nz * b.z);
}

// Near due south Azimuth measures the angle between two nearly antipodal circle poles, where the chord
// form lost up to 1e-6 rad (3.3e-8 in the first row). A course within 1e-6 rad of due south is due south
// (the two poles are then antipodal within the tolerance).
TEST_F(GreatCircle, AzimuthNearDueSouth) {
    const struct {
        const char* name;
        Vector from, to;
    } cases[] = {
        {"1.8e-6 rad east of due south", Fix(10, 20), Fix(-10, 20.000035L)},
        {"8e-5 rad west of due south", Fix(50, 10), Fix(40, 9.999L)},
        {"1e-3 rad east of due south, across the equator", Fix(30, -60), Fix(-40, -59.9L)},
        {"a course of 170 deg", Fix(0, 0), Destination(Fix(0, 0), Rad(20), Rad(170))},
        {"a course of -100 deg", Fix(-20, 50), Destination(Fix(-20, 50), Rad(60), Rad(-100))},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(Azimuth(c.from, c.to), CourseBetween(c.from, c.to), 2 * StorageFloor) << c.name;
    }
}

TEST_F(GreatCircle, AzimuthAgreesWithTheSphericalFormula) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> lat(-85, 85), lon(-180, 180);
    for (int i = 0; i < 200; ++i) {
        const long double f1 = Rad(lat(rng)), l1 = Rad(lon(rng)), f2 = Rad(lat(rng)), l2 = Rad(lon(rng));
        const Vector a = VectorFromLatLon(f1, l1), b = VectorFromLatLon(f2, l2);
        const long double want =
            std::atan2(std::sin(l2 - l1) * std::cos(f2),
                       std::cos(f1) * std::sin(f2) - std::sin(f1) * std::cos(f2) * std::cos(l2 - l1));
        if (ArcDistance(a, b) > 3.1L)
            continue;
        EXPECT_NEAR(Azimuth(a, b), want, 1e-9L) << i;
    }
}

TEST_F(GreatCircle, DestinationGoesDistanceAndAzimuth) {
    const Vector x{1, 0, 0};
    EXPECT_TRUE(Near(Destination(x, HalfPi, 0), 0, 0, 1, 1e-12L));
    EXPECT_TRUE(Near(Destination(x, HalfPi, HalfPi), 0, 1, 0, 1e-12L));
    EXPECT_TRUE(Near(Destination(x, Pi / 6, Pi), Fix(-30, 0), 1e-12L));

    // Going back the way Azimuth and ArcDistance measured returns to the target; a negative distance
    // goes the opposite way.
    std::mt19937 rng(5);
    std::uniform_real_distribution<double> lat(-80, 80), lon(-180, 180);
    for (int i = 0; i < 200; ++i) {
        const Vector p = Fix(lat(rng), lon(rng)), q = Fix(lat(rng), lon(rng));
        const long double d = ArcDistance(p, q);
        // Distances and courses are good to the storage floor all round, near the antipode and near due
        // south included.
        const long double az = Azimuth(p, q);
        const long double tol = 1e-11L;
        EXPECT_TRUE(Near(Destination(p, d, az), q, tol)) << i;
        EXPECT_TRUE(Near(Destination(p, -d, az + Pi), q, tol)) << i;
    }
}

TEST_F(GreatCircle, DestinationRefusesPoles) {
    EXPECT_EQ(ErrorText([] { Destination(NorthPole, 0.1L, 0); }), "Poles not allowed here");
    EXPECT_EQ(ErrorText([] { Destination(Vector{0, 0, -1}, 0.1L, 0); }), "Poles not allowed here");
    const Vector nearPole = VectorFromGeocentric(HalfPi - 9e-7L, 1);
    EXPECT_EQ(ErrorText([&] { Destination(nearPole, 0.1L, 0); }), "Poles not allowed here");
    const Vector offPole = VectorFromGeocentric(HalfPi - 2e-6L, 1);
    EXPECT_NO_THROW(Destination(offPole, 0.1L, 0));
}

} // namespace
