/*
 * Turns lines on the sphere and the ellipsoid into lists of directions close enough together to be
 * drawn with straight steps. Great circles and meridians of the graticule come from Walk, which
 * turns a start vector towards one at right angles to it; courses, geodesics and rhumb lines ask
 * the geodesy functions for their points, measured from the line's start, so that an error in one
 * point is not carried into the next. A path's step count is its length over maxStep rounded up.
 * Where the end direction is known beforehand it mostly replaces the computed one, so that joined
 * paths meet exactly.
 */
#include "map/SpherePaths.h"

#include <algorithm>
#include <cmath>

#include "geodesy/Constants.h"
#include "geodesy/Coordinates.h"
#include "geodesy/Ellipsoid.h"
#include "geodesy/GeodesicDirect.h"
#include "geodesy/GreatCircle.h"
#include "geodesy/Rhumb.h"

namespace {

// Right-handed: x cross y is z. For unit vectors the result's length is the sine of the angle
// between them, which SampleArc relies on.
Direction Cross(const Direction& a, const Direction& b) {
    return Direction{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

// The circle through start with the direction ahead (a unit vector at right angles to start), from
// angle 0 to length.
std::vector<Direction> Walk(const Direction& start, const Direction& ahead, double length, double maxStep) {
    // A length of 2.5 degrees at a step of 1 degree gives 3 steps of 0.83 degrees and 4 points.
    // The minimum of 1 keeps the division by steps below valid for a length of 0.
    const int steps = std::max(1, static_cast<int>(std::ceil(length / maxStep)));
    std::vector<Direction> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i) {
        const double t = length * i / steps;
        const double c = std::cos(t), s = std::sin(t);
        points.push_back(
            Direction{start.x * c + ahead.x * s, start.y * c + ahead.y * s, start.z * c + ahead.z * s});
    }
    return points;
}

// (-pi, pi].
double Wrap(double a) {
    // The remainder lies in [-pi, pi], so 190 degrees becomes -170; the next line moves the lower
    // end, -pi, to pi.
    a = std::remainder(a, 2 * Pi);
    return a <= -Pi ? a + 2 * Pi : a;
}

// The meridian from the pole a to the opposite pole b at a's longitude.
std::vector<Direction> PoleToPole(const Direction& a, const Direction& b, double maxStep) {
    const int steps = std::max(1, static_cast<int>(std::ceil(Pi / maxStep)));
    // On the polar axis itself LongitudeOf gives 0, so the path then runs down the meridian of
    // Greenwich.
    const double from = LatitudeOf(a), to = LatitudeOf(b), lon = LongitudeOf(a);
    std::vector<Direction> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    points.push_back(a);
    for (int i = 1; i < steps; ++i)
        points.push_back(DirectionFromLatLon(from + (to - from) * i / steps, lon));
    points.push_back(b);
    return points;
}

} // namespace

std::vector<Direction> SampleArc(const Direction& a, const Direction& b, double maxStep) {
    const Direction pole = Cross(a, b);
    const double sine = std::sqrt(Dot(pole, pole));
    // The cross product vanishes for parallel vectors, which leave no plane to walk in. Written as
    // a negation, the test also catches a NaN.
    if (!(sine > 0))
        return {a, b};
    // atan2 of sine and cosine stays accurate for very short arcs, where an arc cosine would lose
    // its digits.
    const double length = std::atan2(sine, Dot(a, b));
    // Cross(pole, a) points from a towards b: with a on the x axis and b on the y axis, pole is z
    // and z cross x is y.
    std::vector<Direction> points = Walk(a, Normalized(Cross(pole, a)), length, maxStep);
    points.back() = b;
    return points;
}

std::vector<Direction> SampleCircle(const Direction& pole, double maxStep) {
    const Direction p = Normalized(pole);
    // Any unit vector at right angles to the pole starts the circle.
    const Direction helper = std::fabs(p.z) < 0.9 ? Direction{0, 0, 1} : Direction{1, 0, 0};
    // The helper is the axis well away from p; a nearly parallel one would give a cross product
    // close to null and a poorly defined start.
    const Direction start = Normalized(Cross(helper, p));
    // p and start are perpendicular unit vectors, so their cross product needs no scaling.
    std::vector<Direction> points = Walk(start, Cross(p, start), 2 * Pi, maxStep);
    points.back() = start;
    return points;
}

std::vector<Direction> SampleCourse(const Vector& from, long double az, long double d, double maxStep) {
    // The count uses the size of d and the points its sign: d = -0.05 at a step of 0.02 gives 3
    // steps, at 0, -0.0167, -0.0333 and -0.05.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(d) / maxStep)));
    std::vector<Direction> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    for (int i = 0; i <= steps; ++i)
        points.push_back(Normalized(ToDirection(Destination(from, i < steps ? d * i / steps : d, az))));
    return points;
}

std::vector<Direction> SampleGeodesic(const Vector& a, const Vector& b, double maxStep) {
    const GeodesicResult line = GeodesicInverse(a, b);
    const int steps = std::max(1, static_cast<int>(std::ceil(line.Length / maxStep)));
    std::vector<Direction> points;
    points.reserve(static_cast<std::size_t>(steps) + 1);
    points.push_back(ToDirection(a));
    // The last point is solved like the others, not replaced by b.
    for (int i = 1; i <= steps; ++i)
        points.push_back(ToDirection(GeodesicDirect(a, line.Azimuth, line.Length * i / steps)));
    return points;
}

std::vector<Direction> SampleRhumb(const Vector& a, const Vector& b, double maxStep) {
    const Direction da = Normalized(ToDirection(a)), db = Normalized(ToDirection(b));
    // Two poles must be dealt with before the swap below, since neither end could then serve as
    // the start.
    if (IsPole(a) && IsPole(b))
        return (a.z > 0) == (b.z > 0) ? std::vector<Direction>{da, db} : PoleToPole(da, db, maxStep);
    // No rhumb line leaves a pole by a course: a line from one is walked from its other end.
    const bool reversed = IsPole(a);
    const Vector& from = reversed ? b : a;
    const Vector& to = reversed ? a : b;
    const Direction dFrom = reversed ? db : da, dTo = reversed ? da : db;
    const RhumbResult line = RhumbInverse(from, to);
    if (!(line.Length > 0))
        return {da, db};

    // The points are placed by their fraction t of the line's length. Along a rhumb line the latitude
    // changes in proportion to the length, and the longitude in proportion to the isometric latitude (or
    // to the length along a parallel): equal steps of length, equal steps of longitude, and the chart's
    // limits, together.
    const double lat1 = LatitudeOf(dFrom), lat2 = LatitudeOf(dTo), dLat = lat2 - lat1;
    // A pole has no longitude of its own, so none is counted there. Otherwise the shorter way
    // round is taken: from 170 to -170 degrees is 20, not 340.
    const double dLon = IsPole(to) ? 0 : std::fabs(Wrap(LongitudeOf(dTo) - LongitudeOf(dFrom)));
    std::vector<double> ts;
    // Adds the inner fractions of an even division: a span of 2.5 steps gives 1/3 and 2/3. The
    // ends 0 and 1 are left out because the end directions are added separately.
    const auto even = [&](double span) {
        const int steps = static_cast<int>(std::ceil(span / maxStep));
        for (int i = 1; i < steps; ++i)
            ts.push_back(static_cast<double>(i) / steps);
        return steps;
    };
    even(static_cast<double>(line.Length));
    const double psi1 = IsometricLatitude(lat1), psi2 = IsometricLatitude(lat2);
    // Equal steps of longitude are equal steps of isometric latitude, turned back into latitude
    // and then into a fraction of dLat. On a parallel dLat is about 0 and cannot be divided by, so
    // the other branch divides the longitude evenly.
    if (std::fabs(psi2 - psi1) > 1e-9) {
        const int steps = static_cast<int>(std::ceil(dLon / maxStep));
        for (int i = 1; i < steps; ++i)
            ts.push_back((LatitudeOfIsometric(psi1 + (psi2 - psi1) * i / steps) - lat1) / dLat);
        // The product is negative when the parallel lies strictly between the ends: from 80 to 88
        // degrees, (-5) * 3 < 0 and t = 5 / 8 = 0.625.
        for (const double limit : {-MercatorLimit, MercatorLimit})
            if ((lat1 - limit) * (lat2 - limit) < 0)
                ts.push_back((limit - lat1) / dLat);
    } else {
        even(dLon);
    }
    std::sort(ts.begin(), ts.end());

    std::vector<Direction> points;
    points.reserve(ts.size() + 2);
    points.push_back(dFrom);
    double last = 0;
    // The merged lists can hold the same fraction twice or one that falls on an end; the margins
    // drop those repeats.
    for (const double t : ts)
        if (t > last + 1e-12 && t < 1 - 1e-12) {
            points.push_back(Normalized(ToDirection(RhumbDestination(from, line.Course, line.Length * t))));
            last = t;
        }
    points.push_back(dTo);
    if (reversed)
        std::reverse(points.begin(), points.end());
    return points;
}

std::vector<std::vector<Direction>> Graticule(double step, double maxStep) {
    std::vector<std::vector<Direction>> lines;
    const int perQuarter = static_cast<int>(std::lround(Pi / 2 / step));
    // A step of 30 degrees gives perQuarter 3 and k from -5 to 6, twelve meridians from -150 to
    // 180; -180 would repeat the last.
    for (int k = -2 * perQuarter + 1; k <= 2 * perQuarter; ++k) {
        const double lon = k * step;
        // From the South Pole through the equator at lon, half a turn ends at the North Pole.
        lines.push_back(Walk(Direction{0, 0, -1}, DirectionFromLatLon(0, lon), Pi, maxStep));
    }
    for (int k = -perQuarter + 1; k < perQuarter; ++k) {
        const double lat = k * step;
        // A parallel shrinks with the cosine of its latitude: at 60 degrees about 180 steps of one
        // degree's length do, against 360 on the equator.
        const int steps = std::max(4, static_cast<int>(std::ceil(2 * Pi * std::cos(lat) / maxStep)));
        std::vector<Direction> parallel;
        parallel.reserve(static_cast<std::size_t>(steps) + 1);
        for (int i = 0; i <= steps; ++i)
            parallel.push_back(DirectionFromLatLon(lat, static_cast<double>(-Pi + 2 * Pi * i / steps)));
        lines.push_back(std::move(parallel));
    }
    return lines;
}
