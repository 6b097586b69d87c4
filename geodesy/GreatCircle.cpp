#include "geodesy/GreatCircle.h"

#include <cmath>
#include <string_view>

#include "feedback/Messages.h"
#include "geodesy/Constants.h"
#include "geodesy/Coordinates.h"
#include "geodesy/Trig.h"

// Every intermediate vector below is rounded as it is stored (AddVectors, ScaleVector, CrossProduct and
// Normalize round their results); scalars stay extended.

int16_t msgSameOrOpposing = 0;
int16_t msgPoles = 0;
int16_t msgIllegalName = 0;

namespace {

// Whether the vector (x, y, z), rounded, has a squared length of at most NullTolerance. Rounding moves
// each component by at most 2^-40 of itself, so an unrounded squared length clear of the tolerance by
// far more than that decides without rounding; NaN, infinite and huge components take the rounding
// path, which raises their faults.
bool RoundedIsNull(long double x, long double y, long double z) {
    constexpr long double margin = 0x1p-30L;
    const long double square = (x * x + y * y) + z * z;
    if (square > NullTolerance * (1 + margin) && square < 0x1p200L)
        return false;
    if (square < NullTolerance * (1 - margin))
        return true;
    const Vector v = Vector::Rounded(x, y, z);
    return DotProduct(v, v) <= NullTolerance;
}

} // namespace

// The rounded sum (difference) is tested as AddVectors (SubtractVectors) would store it.
bool SameOrOpposing(const Vector& a, const Vector& b, SameOrOpposingTest test) {
    const long double ax = a.x, ay = a.y, az = a.z;
    if (RoundedIsNull(ax + b.x, ay + b.y, az + b.z))
        return true;
    return test == SameOrOpposite && RoundedIsNull(ax - b.x, ay - b.y, az - b.z);
}

// Up to a quarter circle the angle comes from the chord |a - b|. Beyond it the arcsine would magnify
// the chord's storage step by 1 / sqrt(1 - chord^2 / 4), without bound towards the antipode (metres
// there); the rounded sum |a + b| is the chord from b to a's antipode, so the angle is pi less the
// angle that it spans, which the arcsine takes where it is well conditioned.
long double ArcDistance(const Vector& a, const Vector& b) {
    if (SameOrOpposing(a, b, OpposingOnly))
        throw Error(msgSameOrOpposing);
    const long double chord = VectorLength(SubtractVectors(a, b));
    if (chord <= Sqrt2)
        return 2 * ArcSine(chord * 0.5L);
    const long double toAntipode = VectorLength(AddVectors(a, b));
    return Pi - 2 * ArcSine(toAntipode * 0.5L);
}

Vector Midpoint(const Vector& a, const Vector& b) {
    if (SameOrOpposing(a, b, OpposingOnly))
        throw Error(msgSameOrOpposing);
    Vector m = AddVectors(a, b);
    Normalize(m);
    return m;
}

Vector CirclePole(const Vector& a, const Vector& b) {
    if (SameOrOpposing(a, b, SameOrOpposite))
        throw Error(msgSameOrOpposing);
    Vector g = CrossProduct(a, b);
    Normalize(g);
    return g;
}

long double Azimuth(const Vector& a, const Vector& b) {
    if (SameOrOpposing(a, b, SameOrOpposite))
        throw Error(msgSameOrOpposing);
    if (IsPole(a))
        return a.z > 0 ? Pi : 0; // every way from the North Pole is south
    if (IsPole(b))
        return b.z > 0 ? 0 : Pi;
    const Vector route = CirclePole(a, b);            // pole of the route's great circle
    const Vector meridian = CirclePole(a, NorthPole); // pole of a's meridian, west of a
    if (SameOrOpposing(meridian, route, OpposingOnly))
        return Pi;                                          // b lies due south of a
    const long double alpha = ArcDistance(meridian, route); // angle between the two circles at a
    return route.z >= 0 ? alpha : -alpha;
}

Vector Destination(const Vector& p, long double d, long double az) {
    if (IsPole(p))
        throw Error(msgPoles);
    Vector east = CrossProduct(NorthPole, p);
    Normalize(east);
    const Vector north = CrossProduct(p, east);
    const SineCosine a = SinCos(az), s = SinCos(d);
    const Vector departure = AddVectors(ScaleVector(east, a.Sin), ScaleVector(north, a.Cos));
    return AddVectors(ScaleVector(departure, s.Sin), ScaleVector(p, s.Cos));
}

void InitGreatCircles() {
    static constexpr std::string_view kSameOrOpposing = "Same or opposing fixes";
    static constexpr std::string_view kPoles = "Poles not allowed here";
    static constexpr std::string_view kIllegalName = "Illegal fix name";
    msgSameOrOpposing = AddMessage(kSameOrOpposing);
    msgPoles = AddMessage(kPoles);
    msgIllegalName = AddMessage(kIllegalName);
    // The derived ellipsoid constants (Constants.h) are folded by the compiler in extended precision
    // with the same correctly rounded steps; nothing is left to compute here.
}
