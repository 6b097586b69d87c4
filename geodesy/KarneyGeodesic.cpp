#include "geodesy/KarneyGeodesic.h"

#include <GeographicLib/Geodesic.hpp>

#include <algorithm>
#include <cmath>

#include "geodesy/Constants.h"
#include "geodesy/Coordinates.h"

namespace {

constexpr long double DegreesPerRadian = 180 / Pi;

// Degrees: the geodetic latitude of the surface point in the direction of v, tan phi = (a / b) tan beta
// with the reduced latitude beta that Vincenty's method works from, so both solve the same problem.
double GeodeticLatitudeDegrees(const Vector& v) {
    const CosSin beta = ReducedLatitude(v);
    const long double degrees = std::atan2(AxisRatio * beta.Sin, beta.Cos) * DegreesPerRadian;
    return static_cast<double>(std::clamp(degrees, -90.0L, 90.0L));
}

} // namespace

GeodesicResult KarneyGeodesicInverse(const Vector& p1, const Vector& p2) {
    static const GeographicLib::Geodesic ellipsoid(static_cast<double>(EquatorialRadius * 1000),
                                                   static_cast<double>(Flattening));
    double metres = 0, azimuth1 = 0, azimuth2 = 0;
    ellipsoid.Inverse(GeodeticLatitudeDegrees(p1), static_cast<double>(Longitude(p1) * DegreesPerRadian),
                      GeodeticLatitudeDegrees(p2), static_cast<double>(Longitude(p2) * DegreesPerRadian),
                      metres, azimuth1, azimuth2);
    // Degrees in [-180, 180]; the azimuth 180 becomes exactly pi and -180 the same direction, +pi.
    const long double azimuth = Pi * (azimuth1 / 180.0L);
    return GeodesicResult{metres / (1000 * SphereRadius), azimuth == -Pi ? Pi : azimuth};
}
