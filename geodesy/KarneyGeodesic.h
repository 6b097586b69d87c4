#pragma once
// The geodesic by Karney's method (GeographicLib's Geodesic), which solves the inverse problem for every
// pair of points, nearly antipodal ones included, to some nanometres. The engine's geodesic falls back on
// it where Vincenty's iteration does not converge (GeodesicInverse, Ellipsoid.h); this is the one place
// that reaches GeographicLib.

#include "geodesy/Ellipsoid.h"

// The geodesic from p1 to p2 on the ellipsoid of Constants.h (a = EquatorialRadius, f = Flattening),
// between the surface points in the directions of the unit vectors p1 and p2: length in units of
// SphereRadius, forward azimuth at p1 in radians clockwise from north in (-pi, pi]. Coinciding points
// give the length 0.
GeodesicResult KarneyGeodesicInverse(const Vector& p1, const Vector& p2);
