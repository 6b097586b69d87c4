#include "geodesy/GreatArc.h"

#include <cmath>

#include "feedback/Messages.h"
#include "geodesy/Constants.h"
#include "geodesy/GreatCircle.h"
#include "geodesy/Trig.h"

namespace {

// The angle from a point to an arc's middle (or between two middles). A point antipodal to the middle
// is plainly outside the arc, at pi from its middle, so the comparison that follows still decides
// instead of the distance being refused.
long double DistanceFromMiddle(const Vector& p, const Vector& middle) {
    if (SameOrOpposing(p, middle, OpposingOnly))
        return Pi;
    return ArcDistance(p, middle);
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
    if (DistanceFromMiddle(p, arc.Middle) <= arc.Length / 2 + SmallAngle)
        return OnArc;
    const long double toStart = ArcDistance(arc.Start, p);
    const long double toFinish = ArcDistance(arc.Finish, p);
    return toStart > toFinish ? NearFinish : NearStart;
}

long double FixToArcDistance(const Vector& p, const GreatArc& arc) {
    const Vector foot = FootPoint(p, arc);
    if (DistanceFromMiddle(foot, arc.Middle) <= arc.Length * 0.5L)
        return ArcDistance(foot, p);
    const long double toStart = ArcDistance(arc.Start, p);
    const long double toFinish = ArcDistance(arc.Finish, p);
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
        const long double between = DistanceFromMiddle(x.Middle, y.Middle);
        if (between <= (x.Length + y.Length) * 0.5L)
            return 0; // they overlap or touch
        least = ArcDistance(x.Start, y.Start);
        take(ArcDistance(x.Start, y.Finish));
        take(ArcDistance(x.Finish, y.Start));
        take(ArcDistance(x.Finish, y.Finish));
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
