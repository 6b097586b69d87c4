#include "map/SpherePaths.h"

#include <cmath>

#include "geodesy/Constants.h"
#include "geodesy/Ellipsoid.h"
#include "geodesy/GreatCircle.h"

namespace {

Direction Cross(const Direction& a, const Direction& b) {
    return Direction{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The circle through start with the direction ahead (a unit vector at right angles to start), from
// angle 0 to length.
std::vector<Direction> Walk(const Direction& start, const Direction& ahead, double length, double maxStep) {
    const int steps = std::max(1, static_cast<int>(std::ceil(length / maxStep)));
    std::vector<Direction> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double t = length * i / steps;
        const double c = std::cos(t), s = std::sin(t);
        points.push_back(Direction{start.x * c + ahead.x * s, start.y * c + ahead.y * s, start.z * c + ahead.z * s});
    }
    return points;
}

} // namespace

std::vector<Direction> SampleArc(const Direction& a, const Direction& b, double maxStep) {
    const Direction pole = Cross(a, b);
    const double sine = std::sqrt(Dot(pole, pole));
    if (!(sine > 0))
        return {a, b};
    const double length = std::atan2(sine, Dot(a, b));
    std::vector<Direction> points = Walk(a, Normalized(Cross(pole, a)), length, maxStep);
    points.back() = b;
    return points;
}

std::vector<Direction> SampleCircle(const Direction& pole, double maxStep) {
    const Direction p = Normalized(pole);
    // Any unit vector at right angles to the pole starts the circle.
    const Direction helper = std::fabs(p.z) < 0.9 ? Direction{0, 0, 1} : Direction{1, 0, 0};
    const Direction start = Normalized(Cross(helper, p));
    std::vector<Direction> points = Walk(start, Cross(p, start), 2 * Pi, maxStep);
    points.back() = start;
    return points;
}

std::vector<Direction> SampleCourse(const Vector& from, long double az, long double d, double maxStep) {
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(d) / maxStep)));
    std::vector<Direction> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i)
        points.push_back(Normalized(ToDirection(Destination(from, i < steps ? d * i / steps : d, az))));
    return points;
}

std::vector<Direction> SampleGeodesic(const Vector& a, const Vector& b, double maxStep) {
    // Vincenty's direct solution from a at the geodesic's initial azimuth, for growing distances s (km).
    // Notation: U is the reduced latitude, sigma the angle on the auxiliary sphere, alpha the azimuth
    // (alpha1 at a, alpha of the equator crossing through sin alpha = cos U1 sin alpha1).
    const GeodesicResult line = GeodesicInverse(a, b);
    const long double total = line.Length * SphereRadius;
    const CosSin u1 = ReducedLatitude(a);
    const long double f = Flattening;
    const long double sinA1 = std::sin(line.Azimuth), cosA1 = std::cos(line.Azimuth);
    const long double sigma1 = std::atan2(u1.Sin, u1.Cos * cosA1);
    const long double sinAlpha = u1.Cos * sinA1;
    const long double cos2Alpha = 1 - sinAlpha * sinAlpha;
    const long double uu = cos2Alpha * SecondEccentricitySquared;
    const long double bigA = 1 + uu / 16384 * (4096 + uu * (-768 + uu * (320 - 175 * uu)));
    const long double bigB = uu / 1024 * (256 + uu * (-128 + uu * (74 - 47 * uu)));
    const long double lon1 = std::atan2(static_cast<long double>(a.y), static_cast<long double>(a.x));

    const int steps = std::max(1, static_cast<int>(std::ceil(line.Length / maxStep)));
    std::vector<Direction> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    points.push_back(ToDirection(a));
    for (int i = 1; i <= steps; ++i) {
        const long double s = total * i / steps;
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
            lon1 + lambda -
            (1 - c) * f * sinAlpha * (sigma + c * sinS * (cos2Sm + c * cosS * (-1 + 2 * cos2Sm * cos2Sm)));
        const long double z = (1 - f) * num;
        const long double n = std::sqrt(z * z + den * den);
        points.push_back(Direction{static_cast<double>(den * std::cos(lon) / n),
                                   static_cast<double>(den * std::sin(lon) / n), static_cast<double>(z / n)});
    }
    return points;
}

std::vector<std::vector<Direction>> Graticule(double step, double maxStep) {
    std::vector<std::vector<Direction>> lines;
    const int perQuarter = static_cast<int>(std::lround(Pi / 2 / step));
    for (int k = -2 * perQuarter + 1; k <= 2 * perQuarter; ++k) {
        const double lon = k * step;
        lines.push_back(Walk(Direction{0, 0, -1}, DirectionFromLatLon(0, lon), Pi, maxStep));
    }
    for (int k = -perQuarter + 1; k < perQuarter; ++k) {
        const double lat = k * step;
        const int steps = std::max(4, static_cast<int>(std::ceil(2 * Pi * std::cos(lat) / maxStep)));
        std::vector<Direction> parallel;
        parallel.reserve(static_cast<std::size_t>(steps) + 1);
        for (int i = 0; i <= steps; ++i)
            parallel.push_back(DirectionFromLatLon(lat, static_cast<double>(-Pi + 2 * Pi * i / steps)));
        lines.push_back(std::move(parallel));
    }
    return lines;
}
