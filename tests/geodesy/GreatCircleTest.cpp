#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "GeodesyTesting.h"
#include "geodesy/GreatCircle.h"

namespace {

class GreatCircle : public SphereTest {};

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
    // Near the antipode the chord's storage step (2^-40) is magnified by the arcsine: about 2e-9 rad
    // (12 mm) at 0.1 deg from it.
    EXPECT_NEAR(ArcDistance(Vector{1, 0, 0}, Fix(0, 179.9)), Rad(179.9), 2e-9L);
    EXPECT_NEAR(ArcDistance(Vector{1, 0, 0}, Fix(0, 170)), Rad(170), 2e-11L);
    EXPECT_EQ(ErrorText([&] { ArcDistance(a, Fix(-20, -150)); }), "Same or opposing fixes");

    // Against the cosine law on points spread over the globe.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> lat(-89, 89), lon(-180, 180);
    for (int i = 0; i < 200; ++i) {
        const Vector p = Fix(lat(rng), lon(rng)), q = Fix(lat(rng), lon(rng));
        const long double d = std::acos(std::clamp(DotProduct(p, q), -1.0L, 1.0L));
        if (d > 3.1L)
            continue;
        EXPECT_NEAR(ArcDistance(p, q), d, 1e-9L);
        EXPECT_EQ(ArcDistance(p, q), ArcDistance(q, p));
    }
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
        if (d > 3.1L)
            continue;
        // The chord's storage step is magnified near the antipode (see ArcDistanceFromTheChord), and in
        // Azimuth near due south, where the two circle poles it measures between are nearly antipodal.
        const long double az = Azimuth(p, q);
        const long double tol = 1e-11L + 2e-12L / (Pi - d) + 2e-12L / (Pi - std::fabs(az));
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
