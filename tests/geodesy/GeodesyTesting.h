#pragma once
// Helpers of the geodesy tests, beside the angles and failures of tests/support: fixes from degrees, the
// fixture on the sphere, and vectors compared within a tolerance.

#include <gtest/gtest.h>

#include <string>

#include "geodesy/Constants.h"
#include "geodesy/Coordinates.h"
#include "settings/DisplaySettings.h"
#include "tests/support/CoreFixture.h"
#include "tests/support/Degrees.h"
#include "tests/support/Failures.h"

// A fix from latitude and longitude in degrees, under the current EllipticLatitude setting.
inline Vector Fix(long double latDeg, long double lonDeg) {
    return VectorFromLatLon(Rad(latDeg), Rad(lonDeg));
}

// Every test starts from the core at its defaults: latitudes given to Fix are geodetic.
using GeodesyTest = CoreTest;

// The same on the sphere: latitudes given to Fix are geocentric.
class SphereTest : public GeodesyTest {
protected:
    void SetUp() override {
        GeodesyTest::SetUp();
        DisplaySettings.EllipticLatitude = false;
    }
};

// Components equal to within tol.
inline ::testing::AssertionResult Near(const Vector& got, long double x, long double y, long double z,
                                       long double tol) {
    const long double dx = got.x - x, dy = got.y - y, dz = got.z - z;
    if (dx * dx + dy * dy + dz * dz <= tol * tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "(" << got.x << ", " << got.y << ", " << got.z << ") is not (" << static_cast<double>(x) << ", "
           << static_cast<double>(y) << ", " << static_cast<double>(z) << ")";
}
inline ::testing::AssertionResult Near(const Vector& got, const Vector& want, long double tol) {
    return Near(got, want.x, want.y, want.z, tol);
}
