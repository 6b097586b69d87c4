#include "geodesy/Coordinates.h"

#include <cmath>

#include "geodesy/Constants.h"
#include "geodesy/Trig.h"
#include "settings/DisplaySettings.h"

Vector VectorFromGeocentric(long double lat, long double lon) {
    Vector v;
    const SineCosine phi = SinCos(lat), lambda = SinCos(lon);
    const long double c = RoundReal(phi.Cos);
    v.x = RoundReal(lambda.Cos * c);
    v.y = RoundReal(lambda.Sin * c);
    // z from the sine: sqrt(1 - c*c) with the rounded c would snap latitudes within about 1e-6 rad
    // (6 m) of the equator onto it, and step them by up to 0.3 m within 0.001 deg of it. Elsewhere
    // both agree to a storage step.
    v.z = RoundReal(std::fabs(phi.Sin));
    if (lat < 0 && v.z != 0)
        v.z = -v.z;
    return v;
}

Vector VectorFromLatLon(long double lat, long double lon) {
    if (DisplaySettings.EllipticLatitude)
        lat = GeodeticToGeocentric(lat);
    return VectorFromGeocentric(lat, lon);
}

// Near a pole z lies close to 1, where half a storage step of z (2^-41) moves its arcsine by
// 2^-41 / cos lat: 0.3 microradians (2 m) at 1.5e-6 rad from the pole. There the latitude is the
// arctangent of z over the length across the axis, which the small x and y hold to 40 bits of their
// own size.
long double GeocentricLatitude(const Vector& v) {
    const long double z = v.z;
    if (std::fabs(z) < NearAxisCosine)
        return ArcSine(z);
    return ArcTangent2(z, Hypotenuse(v.x, v.y));
}

long double Latitude(const Vector& v) {
    const long double psi = GeocentricLatitude(v);
    return DisplaySettings.EllipticLatitude ? GeocentricToGeodetic(psi) : psi;
}

long double Longitude(const Vector& v) {
    if (v.x == 0 && v.y == 0)
        return 0;
    return ArcTangent2(v.y, v.x);
}

long double GeodeticToGeocentric(long double phi) {
    const bool negative = phi < 0;
    const long double p = std::fabs(phi);
    const long double psi =
        p < QuarterPi ? ArcTan(Tangent(p) * OneMinusE2) : HalfPi - ArcTan(Tangent(HalfPi - p) / OneMinusE2);
    return negative ? -psi : psi;
}

long double GeocentricToGeodetic(long double psi) {
    const bool negative = psi < 0;
    const long double p = std::fabs(psi);
    const long double phi =
        p < QuarterPi ? ArcTan(Tangent(p) / OneMinusE2) : HalfPi - ArcTan(Tangent(HalfPi - p) * OneMinusE2);
    return negative ? -phi : phi;
}

bool IsPole(const Vector& v) {
    return std::fabs(static_cast<long double>(v.z)) >= PoleLimit;
}

void ReinterpretLatitude(Vector& v) {
    long double psi = GeocentricLatitude(v);
    const long double lambda = ArcTangent2(v.y, v.x);
    if (!DisplaySettings.EllipticLatitude)
        psi = GeocentricToGeodetic(psi);
    v = VectorFromLatLon(psi, lambda);
}
