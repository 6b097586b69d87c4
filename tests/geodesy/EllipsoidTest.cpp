#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "GeodesyTesting.h"
#include "geodesy/Ellipsoid.h"
#include "geodesy/GreatCircle.h"
#include "geodesy/KarneyGeodesic.h"

namespace {

// Fixes below are given with geodetic latitudes (the start-up default); lengths are compared in km.
class Ellipsoid : public GeodesyTest {};

constexpr long double Metre = 1e-3L; // km

TEST_F(Ellipsoid, RadiusAndReducedLatitude) {
    EXPECT_NEAR(EllipsoidRadius(Vector{1, 0, 0}), EquatorialRadius, 1e-12L);
    EXPECT_NEAR(EllipsoidRadius(Vector{0, -1, 0}), EquatorialRadius, 1e-12L);
    EXPECT_EQ(EllipsoidRadius(NorthPole), PolarRadius);

    const CosSin equator = ReducedLatitude(Vector{0, 1, 0});
    EXPECT_EQ(equator.Cos, 1);
    EXPECT_EQ(equator.Sin, 0);
    const CosSin pole = ReducedLatitude(Vector{0, 0, -1});
    EXPECT_EQ(pole.Cos, 0);
    EXPECT_EQ(pole.Sin, -1);
    // tan beta = (b / a) tan phi for the geodetic latitude phi.
    for (long double lat : {-60.0L, -1.0L, 30.0L, 45.0L, 89.0L}) {
        const CosSin beta = ReducedLatitude(Fix(lat, 33));
        EXPECT_NEAR(beta.Cos * beta.Cos + beta.Sin * beta.Sin, 1, 1e-18L) << lat;
        EXPECT_NEAR(beta.Sin / beta.Cos, std::tan(Rad(lat)) / AxisRatio, 1e-10L) << lat;
    }
}

TEST_F(Ellipsoid, RombergIntegral) {
    EXPECT_NEAR(RombergIntegral([](long double x) { return std::sin(x); }, 0, Pi, 1e-12L), 2, 1e-12L);
    EXPECT_NEAR(RombergIntegral([](long double x) { return x * x * x; }, -1, 2, 1e-15L), 3.75L, 1e-15L);
    EXPECT_NEAR(RombergIntegral([](long double x) { return std::exp(x); }, 1, 0, 1e-12L), 1 - std::exp(1.0L),
                1e-12L)
        << "reversed bounds";

    // Evaluation order: lo, hi, then the inner trapezoid points and the midpoints, each reached by
    // repeated addition. A constant stops at level 2 after 4 + 3 points.
    std::vector<long double> points;
    const long double value = RombergIntegral(
        [&points](long double x) {
            points.push_back(x);
            return 2.0L;
        },
        0, 3, 1e-6L);
    EXPECT_EQ(value, 6);
    const std::vector<long double> want = {0, 3, 1, 2, 0.5L, 1.5L, 2.5L};
    EXPECT_EQ(points, want);
}

TEST_F(Ellipsoid, RombergIntegralStopsAtLevelTwenty) {
    // The square root's kink at 0 keeps the extrapolation from meeting a tolerance this tight.
    long evaluations = 0;
    const long double value = RombergIntegral(
        [&evaluations](long double x) {
            ++evaluations;
            return std::sqrt(x);
        },
        0, 1, 1e-30L);
    EXPECT_EQ(evaluations, 1572865); // 4 + 3 * (2^19 - 1)
    EXPECT_NEAR(value, 2.0L / 3, 1e-9L);
}

TEST_F(Ellipsoid, RombergIntegralRefusesANonPositiveTolerance) {
    const auto f = [](long double x) { return x; };
    for (long double eps : {0.0L, -1e-6L}) {
        try {
            RombergIntegral(f, 0, 1, eps);
            ADD_FAILURE() << eps << ": no failure";
        } catch (const Error& e) {
            EXPECT_EQ(e.Message(), "Undefined error"); // number 22 holds no message
            EXPECT_EQ(e.Number(), 0);
        }
    }
}

struct LengthCase {
    const char* name;
    long double lat1, lon1, lat2, lon2;
    long double geodesicKm; // NaN: not checked
    long double ellipticKm; // NaN: not checked
    long double tolKm;
};

constexpr long double Unchecked = NAN;

TEST_F(Ellipsoid, WorkedLengths) {
    const long double melbourneLat1 = -Deg(Rad(37, 57, 3.72030L)),
                      melbourneLon1 = Deg(Rad(144, 25, 29.52440L));
    const long double melbourneLat2 = -Deg(Rad(37, 39, 10.15610L)),
                      melbourneLon2 = Deg(Rad(143, 55, 35.38390L));
    const LengthCase cases[] = {
        {"quarter of the equator", 0, 0, 0, 90, 10018.754L, 10018.754L, 0.5L * Metre},
        {"meridian quadrant", 0, 0, 90, 0, 10001.966L, 10001.966L, 0.5L * Metre},
        {"southern meridian quadrant", 0, 33, -90, 0, 10001.966L, 10001.966L, 0.5L * Metre},
        {"Flinders Peak to Buninyong", melbourneLat1, melbourneLon1, melbourneLat2, melbourneLon2, 54.972271L,
         54.972271L, 0.5e-3L * Metre},
        {"10N 0E to 20S 150E", 10, 0, -20, 150, 16627.832L, 16627.874L, 0.5L * Metre},
        {"across the date line", 5, 179.5, -5, -179.5, Unchecked, Unchecked, 0},
    };
    for (const LengthCase& c : cases) {
        const Vector a = Fix(c.lat1, c.lon1), b = Fix(c.lat2, c.lon2);
        const long double geodesic = GeodesicDistance(a, b) * SphereRadius;
        const long double elliptic = EllipticArcDistance(a, b) * SphereRadius;
        if (!std::isnan(c.geodesicKm)) {
            EXPECT_NEAR(geodesic, c.geodesicKm, c.tolKm) << c.name;
        }
        if (!std::isnan(c.ellipticKm)) {
            EXPECT_NEAR(elliptic, c.ellipticKm, c.tolKm) << c.name;
        }
        // The plane section is never shorter than the geodesic, and on a meridian or the equator both
        // are the same curve. Within 1 mm: the integration tolerance allows some 6 m in the worst case.
        EXPECT_GE(elliptic, geodesic - Metre) << c.name;
        EXPECT_EQ(ArcDistance(a, b) > 0, geodesic > 0) << c.name;
    }
    // The date line is no obstacle: the longitude difference is not reduced, the iteration still meets.
    const Vector east = Fix(5, 179.5), west = Fix(-5, -179.5);
    EXPECT_NEAR(GeodesicDistance(east, west), GeodesicDistance(Fix(5, -0.5), Fix(-5, 0.5)), 1e-15L);
}

TEST_F(Ellipsoid, GeodesicAzimuth) {
    const Vector flindersPeak = VectorFromLatLon(-Rad(37, 57, 3.72030L), Rad(144, 25, 29.52440L));
    const Vector buninyong = VectorFromLatLon(-Rad(37, 39, 10.15610L), Rad(143, 55, 35.38390L));
    const long double az = GeodesicAzimuth(flindersPeak, buninyong);
    EXPECT_NEAR(az, -0.92732L, 1e-5L);
    EXPECT_NEAR(Deg(az) + 360, 306 + 52.0L / 60 + 5.37L / 3600, 0.005L / 3600) << "306 deg 52' 05.37\"";

    const GeodesicResult both = GeodesicInverse(flindersPeak, buninyong);
    EXPECT_EQ(both.Azimuth, az);
    EXPECT_EQ(both.Length, GeodesicDistance(flindersPeak, buninyong));

    // The longitudes come from stored components, so two fixes typed on one meridian can differ by
    // about 1e-12 rad in longitude: due south may come out just above -pi instead of pi.
    const struct {
        const char* name;
        Vector from, to;
        long double want;
    } cases[] = {
        {"due east on the equator", Fix(0, 0), Fix(0, 90), HalfPi},
        {"due west on the equator", Fix(0, 10), Fix(0, -20), -HalfPi},
        {"due north", Fix(-10, 40), Fix(50, 40), 0},
        {"due south", Fix(50, 10), Fix(40, 10), Pi},
        {"to the North Pole", Fix(20, -70), NorthPole, 0},
        // From a pole the course is measured against the meridian of longitude 0, the longitude of a
        // vector on the polar axis.
        {"from the North Pole", NorthPole, Fix(20, -70), -Pi + Rad(70)},
        {"from the South Pole", Vector{0, 0, -1}, Fix(20, -70), -Rad(70)},
    };
    for (const auto& c : cases) {
        const long double got = GeodesicAzimuth(c.from, c.to);
        EXPECT_NEAR(std::remainder(got - c.want, 2 * Pi), 0, 2e-12L) << c.name;
        EXPECT_TRUE(got > -Pi && got <= Pi) << c.name;
    }
}

TEST_F(Ellipsoid, Failures) {
    const Vector a = Fix(-37.95L, 144.42L);
    // The same fix twice, or the two poles: the azimuth is 0/0, a floating-point failure and never a
    // silent NaN.
    const struct {
        const char* name;
        Vector p, q;
    } zeroOverZero[] = {
        {"a fix with itself", a, a},
        {"the North Pole with itself", NorthPole, NorthPole},
        {"pole to pole", NorthPole, Vector{0, 0, -1}},
    };
    for (const auto& c : zeroOverZero) {
        EXPECT_THROW(VincentyInverse(c.p, c.q), InvalidOpError) << c.name;
        EXPECT_THROW(GeodesicInverse(c.p, c.q), InvalidOpError) << c.name;
        EXPECT_THROW(GeodesicDistance(c.p, c.q), InvalidOpError) << c.name;
        EXPECT_THROW(GeodesicAzimuth(c.p, c.q), InvalidOpError) << c.name;
    }
    try {
        GeodesicInverse(a, a);
    } catch (const InvalidOpError& e) {
        EXPECT_STREQ(e.what(), "Invalid floating point operation");
    }

    EXPECT_EQ(EllipticArcDistance(a, a), 0);
    EXPECT_EQ(EllipticArcDistance(a, Fix(-37.95L, 144.42L + 3e-5L)), 0) << "within SmallAngle";
    EXPECT_GT(EllipticArcDistance(a, Fix(-37.95L, 144.42L + 1e-4L)), 0);
    EXPECT_EQ(ErrorText([&] { EllipticArcDistance(a, Fix(37.95L, 144.42L - 180)); }),
              "Same or opposing fixes");
}

// Vincenty's iteration gives the geodesic wherever it converges; where nearly antipodal fixes keep it
// from converging, Karney's method on the same ellipsoid does. The lengths of the nearly antipodal pairs
// were worked out with an independent solver of the inverse problem (elliptic integrals); antipodes on
// the equator are joined through the poles, by half a meridian, 2 a E(e^2) with the complete elliptic
// integral of the second kind.
TEST_F(Ellipsoid, VincentyWhereItConvergesKarneyWhereItDoesNot) {
    const struct {
        const char* name;
        Vector p, q;
    } converging[] = {
        {"quarter of the equator", Fix(0, 0), Fix(0, 90)},
        {"10N 0E to 20S 150E", Fix(10, 0), Fix(-20, 150)},
        {"to the North Pole", Fix(20, -70), NorthPole},
        {"2 deg short of the antipode", Fix(30, 40), Fix(-28, -140)},
    };
    for (const auto& c : converging) {
        const std::optional<GeodesicResult> vincenty = VincentyInverse(c.p, c.q);
        ASSERT_TRUE(vincenty.has_value()) << c.name;
        const GeodesicResult got = GeodesicInverse(c.p, c.q);
        EXPECT_EQ(got.Length, vincenty->Length) << c.name;
        EXPECT_EQ(got.Azimuth, vincenty->Azimuth) << c.name;
    }

    const struct {
        const char* name;
        Vector p, q;
        long double km;
    } antipodal[] = {
        {"on the equator, 0.5 deg short", Fix(0, 0), Fix(0, 179.5), 19980.861901884L},
        {"0.5 deg north, 0.3 deg short", Fix(0, 0), Fix(0.5, 179.7), 19944.127400239L},
        {"1e-4 rad short, off the equator", Fix(10, 20), Fix(-10, -159.99427L), 20003.928405637L},
        {"antipodes on the equator", Fix(0, 0), Fix(0, 180), 20003.931436268L},
    };
    for (const auto& c : antipodal) {
        EXPECT_FALSE(VincentyInverse(c.p, c.q).has_value()) << c.name;
        const GeodesicResult got = GeodesicInverse(c.p, c.q);
        const GeodesicResult karney = KarneyGeodesicInverse(c.p, c.q);
        EXPECT_EQ(got.Length, karney.Length) << c.name;
        EXPECT_EQ(got.Azimuth, karney.Azimuth) << c.name;
        EXPECT_NEAR(got.Length * SphereRadius, c.km, 1e-6L) << c.name;
        EXPECT_TRUE(got.Azimuth > -Pi && got.Azimuth <= Pi) << c.name;
        EXPECT_EQ(GeodesicDistance(c.p, c.q), got.Length) << c.name;
        EXPECT_EQ(GeodesicAzimuth(c.p, c.q), got.Azimuth) << c.name;
    }
    // The elliptic great arc of the nearly antipodal fixes is unaffected; antipodes it refuses.
    EXPECT_GT(EllipticArcDistance(Fix(0, 0), Fix(0.5, 179.7)), GeodesicDistance(Fix(0, 0), Fix(0.5, 179.7)));
    EXPECT_EQ(ErrorText([] { EllipticArcDistance(Fix(0, 0), Fix(0, 180)); }), "Same or opposing fixes");
}

// Regression: two fixes whose chord is within the same-point tolerance but whose central angle is just
// above SmallAngle gave "Same or opposing fixes" from the arc instead of the length 0 of coinciding
// fixes.
TEST_F(Ellipsoid, EllipticArcOfTouchingFixesIsZero) {
    // Found by a search over unit vectors about 1e-6 apart.
    const Vector a{0x1.36e4742214p-1, 0x1.6719bba8aep-3, -0x1.8cc661aebap-1};
    const Vector b{0x1.36e46da70ap-1, 0x1.6719410c74p-3, -0x1.8cc66db228p-1};
    ASSERT_TRUE(SameOrOpposing(a, b, SameOrOpposite));
    ASSERT_GE(ArcDistance(a, b), SmallAngle);
    EXPECT_EQ(EllipticArcDistance(a, b), 0);
}

} // namespace
