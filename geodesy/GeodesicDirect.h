#pragma once
// The direct problem on the ellipsoid (a = EquatorialRadius, b = PolarRadius): the point at a given
// length along the geodesic that leaves a fix with a given azimuth, by Vincenty's direct solution, the
// counterpart of the inverse behind GeodesicInverse (Ellipsoid.h).
//
// Fixes are unit vectors in the geocentric direction of the surface point; lengths are in units of
// SphereRadius, as GeodesicResult::Length; azimuths are radians clockwise from north.

#include "geodesy/Vector.h"

// The point at length along the geodesic that leaves from with azimuth, as a unit vector (not rounded
// to the fixes' storage). from must not be a pole.
Vector GeodesicDirect(const Vector& from, long double azimuth, long double length);
