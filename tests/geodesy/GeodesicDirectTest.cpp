// The direct geodesic problem: the point at a length along the geodesic that leaves a fix at an azimuth,
// checked against the inverse solution, which is solved independently: from a fix at the inverse's
// azimuth for its length to the other fix, and part of the way to a point that the inverse finds again
// at that length and azimuth.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GeodesyTesting.h"
#include "geodesy/Ellipsoid.h"
#include "geodesy/GeodesicDirect.h"
#include "geodesy/GreatCircle.h"

namespace {

class GeodesicDirectTest : public GeodesyTest {};

constexpr long double Millimetre = 1e-6L; // km

long double ApartKm(const Vector& a, const Vector& b) {
    const Vector d{a.x - b.x, a.y - b.y, a.z - b.z};
    return std::sqrt(static_cast<long double>(d.x) * d.x + static_cast<long double>(d.y) * d.y +
                     static_cast<long double>(d.z) * d.z) *
           EquatorialRadius;
}

TEST_F(GeodesicDirectTest, ReachesWhatTheInverseSolves) {
    struct Case {
        std::string name;
        long double lat1, lon1, lat2, lon2; // geodetic degrees
    } cases[] = {
        {"along the equator", 0, 0, 0, 90},
        {"across the Atlantic", 40.6, -73.8, 51.5, -0.5},
        {"due north", -20, 30, 50, 30},
        {"near the pole, across it", 70, 0, 75, 170},
        {"southern, across the antimeridian", -40, 170, -30, -150},
        {"long, east to west", 10, 100, -5, -60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector a = Fix(c.lat1, c.lon1), b = Fix(c.lat2, c.lon2);
        const GeodesicResult line = GeodesicInverse(a, b);
        EXPECT_LT(ApartKm(GeodesicDirect(a, line.Azimuth, line.Length), b), Millimetre);
        EXPECT_LT(ApartKm(GeodesicDirect(a, line.Azimuth, 0), a), Millimetre);
        for (const long double part : {0.1L, 0.5L, 0.9L}) {
            const Vector p = GeodesicDirect(a, line.Azimuth, part * line.Length);
            EXPECT_NEAR(DotProduct(p, p), 1, 1e-15L);
            const GeodesicResult back = GeodesicInverse(a, p);
            EXPECT_NEAR(back.Length * SphereRadius, part * line.Length * SphereRadius, Millimetre) << part;
            EXPECT_NEAR(back.Azimuth, line.Azimuth, 1e-10L) << part;
        }
    }
}

} // namespace
