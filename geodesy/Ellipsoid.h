#pragma once
// Distances on the ellipsoid (a = EquatorialRadius, b = PolarRadius).
//
// Fixes are unit vectors whose direction is the geocentric direction of the surface point. Lengths
// returned here are divided by SphereRadius, so they are in the same angular unit (radians of the
// sphere) as the great-circle distances and pass through the same text routines. Azimuths are radians
// clockwise from north in (-pi, pi].

#include <functional>
#include <optional>

#include "geodesy/Vector.h"

// Error number that no message holds: the user sees "Undefined error".
inline constexpr int errRombergTolerance = 22; // RombergIntegral with eps <= 0

// Kilometres from the centre to the ellipsoid's surface in the direction of the unit vector v:
// b / sqrt(1 - e^2 * (x^2 + y^2)).
long double EllipsoidRadius(const Vector& v);

// The integral of f from lo to hi by Romberg's method, starting from three panels and halving them up
// to level 20 (1 572 865 evaluations at most); stops when two diagonal values differ by less than
// eps * (|value| + 1). Raises Error(errRombergTolerance) when eps <= 0.
long double RombergIntegral(const std::function<long double(long double)>& f, long double lo, long double hi,
                            long double eps);

// Length of the elliptic great arc (the plane section through a, b and the centre) from a to b, in
// units of SphereRadius. 0 when a and b are less than SmallAngle apart. Raises Error(msgSameOrOpposing)
// for antipodal a and b.
long double EllipticArcDistance(const Vector& a, const Vector& b);

// cos and sin of an angle.
struct CosSin {
    long double Cos;
    long double Sin;
};

// The reduced (parametric) latitude beta of the surface point in the direction of v:
// tan beta = (a / b) * z / sqrt(x^2 + y^2).
CosSin ReducedLatitude(const Vector& v);

// The geodesic from p1 to p2.
struct GeodesicResult {
    long double Length;  // length of the geodesic in units of SphereRadius
    long double Azimuth; // forward azimuth at p1, radians clockwise from north in (-pi, pi]
};

// The geodesic from p1 to p2 by Vincenty's iteration on the longitude difference on the auxiliary
// sphere; nothing when 1024 passes do not converge (nearly antipodal fixes). The iteration gives up
// as soon as its progress shows that it cannot converge within the 1024 passes, often after four, and
// returns nothing then too; wherever it converges it runs the same passes to the same result. passes,
// when given, receives the number of passes run (1025 when the limit was passed). Raises
// InvalidOpError for two equal vectors and for the two poles (the azimuth is 0/0).
std::optional<GeodesicResult> VincentyInverse(const Vector& p1, const Vector& p2, int* passes = nullptr);

// The geodesic from p1 to p2 for every pair of distinct fixes: Vincenty's where it converges, Karney's
// (KarneyGeodesic.h) on the same ellipsoid where it does not. Raises InvalidOpError as VincentyInverse.
GeodesicResult GeodesicInverse(const Vector& p1, const Vector& p2);
// GeodesicInverse(p1, p2).Length.
long double GeodesicDistance(const Vector& p1, const Vector& p2);
// GeodesicInverse(p1, p2).Azimuth.
long double GeodesicAzimuth(const Vector& p1, const Vector& p2);
