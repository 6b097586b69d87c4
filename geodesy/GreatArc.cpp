#include "geodesy/GreatArc.h"

#include <cmath>

#include "feedback/Messages.h"
#include "geodesy/Constants.h"
#include "geodesy/GreatCircle.h"
#include "geodesy/Trig.h"

namespace {

// The angle between two points that an arc is measured by: a point and an end or the middle, or the
// ends or middles of two arcs. Two such points exactly opposite (within the same-or-opposing
// tolerance) are pi apart rather than refused: a point opposite the middle is plainly outside the
// arc, and an end opposite a point is the farther end, so the comparison that follows still decides.
long double AngleOrHalfCircle(const Vector& p, const Vector& q) {
    if (SameOrOpposing(p, q, OpposingOnly))
        return Pi;
    return ArcDistance(p, q);
}

} // namespace

GreatArc BuildArc(const Vector& a, const Vector& b) {
    if (SameOrOpposing(a, b, SameOrOpposite))
        throw Error(msgSameOrOpposing);
    GreatArc arc;
    arc.Start = a;
    arc.Finish = b;
    arc.Middle = Midpoint(a, b);
    arc.Pole = CirclePole(a, b);
    arc.Ahead = CirclePole(arc.Pole, a);
    arc.Length = ArcDistance(a, b);
    return arc;
}

Vector ArcPoint(long double t, const GreatArc& arc) {
    const SineCosine a = SinCos(t);
    return AddVectors(ScaleVector(arc.Ahead, a.Sin), ScaleVector(arc.Start, a.Cos));
}

Vector FootPoint(const Vector& p, const GreatArc& arc) {
    if (SameOrOpposing(arc.Pole, p, SameOrOpposite))
        throw Error(msgSameOrOpposing);
    const long double k = DotProduct(p, arc.Pole);
    Vector foot = SubtractVectors(p, ScaleVector(arc.Pole, k));
    Normalize(foot);
    return foot;
}

ArcPlace ArcPosition(const Vector& p, const GreatArc& arc) {
    if (AngleOrHalfCircle(p, arc.Middle) <= arc.Length / 2 + SmallAngle)
        return OnArc;
    const long double toStart = AngleOrHalfCircle(arc.Start, p);
    const long double toFinish = AngleOrHalfCircle(arc.Finish, p);
    return toStart > toFinish ? NearFinish : NearStart;
}

long double FixToArcDistance(const Vector& p, const GreatArc& arc) {
    const Vector foot = FootPoint(p, arc);
    if (AngleOrHalfCircle(foot, arc.Middle) <= arc.Length * 0.5L)
        return ArcDistance(foot, p);
    const long double toStart = AngleOrHalfCircle(arc.Start, p);
    const long double toFinish = AngleOrHalfCircle(arc.Finish, p);
    return toFinish < toStart ? toFinish : toStart;
}

long double ArcToArcDistance(const GreatArc& x, const GreatArc& y) {
    long double least;
    const auto take = [&least](long double d) {
        if (d < least)
            least = d;
    };
    if (SameOrOpposing(x.Pole, y.Pole, SameOrOpposite)) {
        // Both arcs lie on one great circle.
        const long double between = AngleOrHalfCircle(x.Middle, y.Middle);
        if (between <= (x.Length + y.Length) * 0.5L)
            return 0; // they overlap or touch
        least = AngleOrHalfCircle(x.Start, y.Start);
        take(AngleOrHalfCircle(x.Start, y.Finish));
        take(AngleOrHalfCircle(x.Finish, y.Start));
        take(AngleOrHalfCircle(x.Finish, y.Finish));
        return least;
    }
    const Vector crossing = ArcIntersection(x, y);
    if (ArcPosition(crossing, x) == OnArc && ArcPosition(crossing, y) == OnArc)
        return 0; // the arcs cross
    least = FixToArcDistance(y.Start, x);
    take(FixToArcDistance(y.Finish, x));
    take(FixToArcDistance(x.Start, y));
    take(FixToArcDistance(x.Finish, y));
    return least;
}

Vector ArcIntersection(const GreatArc& x, const GreatArc& y) {
    if (SameOrOpposing(x.Pole, y.Pole, SameOrOpposite))
        throw Error(msgSameOrOpposing);
    Vector crossing = CrossProduct(x.Pole, y.Pole);
    Normalize(crossing);
    const Vector middles = Midpoint(x.Middle, y.Middle);
    if (DotProduct(crossing, middles) < 0)
        NegateVector(crossing);
    return crossing;
}
