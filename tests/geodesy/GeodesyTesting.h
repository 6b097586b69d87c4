#pragma once
// Shared helpers of the geodesy tests: degrees to radians, fixes from degrees, and checks that a call
// fails with a given message.

#include <gtest/gtest.h>

#include <string>

#include "feedback/Messages.h"
#include "geodesy/Constants.h"
#include "geodesy/Coordinates.h"
#include "operations/Startup.h"
#include "settings/DisplaySettings.h"

// Degrees, minutes and seconds (all of one sign) to radians.
inline long double Rad(long double deg, long double min = 0, long double sec = 0) {
    return (deg + min / 60 + sec / 3600) * Pi / 180;
}
inline long double Deg(long double rad) {
    return rad * 180 / Pi;
}

// A fix from latitude and longitude in degrees, under the current EllipticLatitude setting.
inline Vector Fix(long double latDeg, long double lonDeg) {
    return VectorFromLatLon(Rad(latDeg), Rad(lonDeg));
}

// The message text of the Error that call raises, or a note that it raised none.
template <typename Call> std::string ErrorText(Call&& call) {
    try {
        call();
    } catch (const Error& e) {
        return e.Message();
    }
    return "(no Error raised)";
}

// Every test starts from the start-up defaults with the message table filled.
class GeodesyTest : public ::testing::Test {
protected:
    void SetUp() override {
        StartCore();
        ResetDisplaySettings();
    }
    void TearDown() override { ResetDisplaySettings(); }
};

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
