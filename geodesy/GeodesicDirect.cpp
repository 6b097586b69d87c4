#include "geodesy/GeodesicDirect.h"

#include <cmath>

#include "geodesy/Constants.h"
#include "geodesy/Coordinates.h"
#include "geodesy/Ellipsoid.h"

Vector GeodesicDirect(const Vector& from, long double azimuth, long double length) {
    // Notation: U is the reduced latitude, sigma the angle on the auxiliary sphere, alpha the azimuth
    // (alpha1 at from, alpha of the equator crossing through sin alpha = cos U1 sin alpha1), s the
    // length in kilometres.
    const CosSin u1 = ReducedLatitude(from);
    const long double f = Flattening;
    const long double sinA1 = std::sin(azimuth), cosA1 = std::cos(azimuth);
    const long double sigma1 = std::atan2(u1.Sin, u1.Cos * cosA1);
    const long double sinAlpha = u1.Cos * sinA1;
    const long double cos2Alpha = 1 - sinAlpha * sinAlpha;
    const long double uu = cos2Alpha * SecondEccentricitySquared;
    const long double bigA = 1 + uu / 16384 * (4096 + uu * (-768 + uu * (320 - 175 * uu)));
    const long double bigB = uu / 1024 * (256 + uu * (-128 + uu * (74 - 47 * uu)));

    const long double s = length * SphereRadius;
    long double sigma = s / (PolarRadius * bigA), previous = 0, cos2Sm = 0, sinS = 0, cosS = 0;
    for (int pass = 0; pass < 100; ++pass) {
        cos2Sm = std::cos(2 * sigma1 + sigma);
        sinS = std::sin(sigma);
        cosS = std::cos(sigma);
        const long double dSigma =
            bigB * sinS *
            (cos2Sm + bigB / 4 *
                          (cosS * (-1 + 2 * cos2Sm * cos2Sm) -
                           bigB / 6 * cos2Sm * (-3 + 4 * sinS * sinS) * (-3 + 4 * cos2Sm * cos2Sm)));
        previous = sigma;
        sigma = s / (PolarRadius * bigA) + dSigma;
        if (std::fabs(sigma - previous) < 1e-14L)
            break;
    }
    cos2Sm = std::cos(2 * sigma1 + sigma);
    sinS = std::sin(sigma);
    cosS = std::cos(sigma);
    // tan U2 = num / den; the geocentric direction has tan psi = (1 - f) tan U2.
    const long double num = u1.Sin * cosS + u1.Cos * sinS * cosA1;
    const long double t = u1.Sin * sinS - u1.Cos * cosS * cosA1;
    const long double den = std::sqrt(sinAlpha * sinAlpha + t * t);
    const long double lambda = std::atan2(sinS * sinA1, u1.Cos * cosS - u1.Sin * sinS * cosA1);
    const long double c = f / 16 * cos2Alpha * (4 + f * (4 - 3 * cos2Alpha));
    const long double lon =
        Longitude(from) + lambda -
        (1 - c) * f * sinAlpha * (sigma + c * sinS * (cos2Sm + c * cosS * (-1 + 2 * cos2Sm * cos2Sm)));
    const long double z = (1 - f) * num;
    const long double n = std::sqrt(z * z + den * den);
    Vector v;
    v.x = static_cast<double>(den * std::cos(lon) / n);
    v.y = static_cast<double>(den * std::sin(lon) / n);
    v.z = static_cast<double>(z / n);
    return v;
}
