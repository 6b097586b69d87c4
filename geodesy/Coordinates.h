#pragma once
// Conversions between latitude/longitude (radians) and unit vectors.
// A geocentric latitude is a latitude on the sphere; a geodetic latitude is one on the ellipsoid.
// Which of the two a typed or shown latitude is depends on DisplaySettings.EllipticLatitude.

#include "geodesy/Vector.h"

// lat is geocentric (radians), lon radians. x and y come from the rounded cos(lat), z from sin(lat); the
// result is not normalised.
Vector VectorFromGeocentric(long double lat, long double lon);
// lat is geodetic when EllipticLatitude is set, geocentric otherwise.
Vector VectorFromLatLon(long double lat, long double lon);
// Radians in [-pi/2, pi/2]: ArcSine(v.z), or within about 8.1 deg of a pole (abs(z) at least
// NearAxisCosine) the arctangent of z over the length of (x, y), well conditioned there.
long double GeocentricLatitude(const Vector& v);
// The latitude to show: geodetic when EllipticLatitude is set.
long double Latitude(const Vector& v);
// In (-pi, pi]; 0 on the polar axis.
long double Longitude(const Vector& v);
long double GeodeticToGeocentric(long double phi);
long double GeocentricToGeodetic(long double psi);
bool IsPole(const Vector& v);
// Called for every fix right after EllipticLatitude was switched: keeps the numbers the user saw and
// moves the position instead.
void ReinterpretLatitude(Vector& v);
