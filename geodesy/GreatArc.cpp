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

// The point of the arc nearest to p and the radians to it, as FixToArcDistance measures them: the foot
// point when that lies on the arc, else the nearer end (a tie gives Start).
struct NearestPoint {
    Vector Point;
    long double Distance;
};

NearestPoint NearestOnArc(const Vector& p, const GreatArc& arc) {
    const Vector foot = FootPoint(p, arc);
    if (AngleOrHalfCircle(foot, arc.Middle) <= arc.Length * 0.5L)
        return {foot, ArcDistance(foot, p)};
    const long double toStart = AngleOrHalfCircle(arc.Start, p);
    const long double toFinish = AngleOrHalfCircle(arc.Finish, p);
    return toFinish < toStart ? NearestPoint{arc.Finish, toFinish} : NearestPoint{arc.Start, toStart};
}

// Of two candidates equally near, the one tried first stays.
void KeepNearer(ClosestPoints& least, const ClosestPoints& candidate) {
    if (candidate.Distance < least.Distance)
        least = candidate;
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
    if (std::fabs(k) < NearAxisCosine) {
        Vector foot = SubtractVectors(p, ScaleVector(arc.Pole, k));
        Normalize(foot);
        return foot;
    }
    // Near the circle's pole the foot is what is left of p after taking away its part along the pole,
    // a vector of length sin(angle to the pole) only. An error e along the pole in that remainder
    // puts the foot e / sin off the circle, and the distance to it with it. So the part along the pole
    // is taken with the pole's own squared length (it is unit only to its rounding, 1e-12), and the
    // remainder is formed and normalised in extended and rounded once, not after the scaled pole.
    const long double along = k / DotProduct(arc.Pole, arc.Pole);
    const long double x = p.x - along * arc.Pole.x;
    const long double y = p.y - along * arc.Pole.y;
    const long double z = p.z - along * arc.Pole.z;
    const long double n = std::sqrt((x * x + y * y) + z * z);
    const long double scale = 1.0L / n;
    return Vector::Rounded(x * scale, y * scale, z * scale);
}

ArcPlace ArcPosition(const Vector& p, const GreatArc& arc) {
    if (AngleOrHalfCircle(p, arc.Middle) <= arc.Length / 2 + SmallAngle)
        return OnArc;
    const long double toStart = AngleOrHalfCircle(arc.Start, p);
    const long double toFinish = AngleOrHalfCircle(arc.Finish, p);
    return toStart > toFinish ? NearFinish : NearStart;
}

long double FixToArcDistance(const Vector& p, const GreatArc& arc) {
    return NearestOnArc(p, arc).Distance;
}

ClosestPoints ArcToArcClosest(const GreatArc& x, const GreatArc& y) {
    if (SameOrOpposing(x.Pole, y.Pole, SameOrOpposite)) {
        // Both arcs lie on one great circle.
        const long double between = AngleOrHalfCircle(x.Middle, y.Middle);
        if (between <= (x.Length + y.Length) * 0.5L) {
            // They overlap or touch: an end of y on x is common to both; without one, x lies within y.
            for (const Vector& end : {y.Start, y.Finish})
                if (ArcPosition(end, x) == OnArc)
                    return {end, end, 0};
            return {x.Start, x.Start, 0};
        }
        const auto ends = [](const Vector& a, const Vector& b) {
            return ClosestPoints{a, b, AngleOrHalfCircle(a, b)};
        };
        ClosestPoints least = ends(x.Start, y.Start);
        KeepNearer(least, ends(x.Start, y.Finish));
        KeepNearer(least, ends(x.Finish, y.Start));
        KeepNearer(least, ends(x.Finish, y.Finish));
        return least;
    }
    const Vector crossing = ArcIntersection(x, y);
    if (ArcPosition(crossing, x) == OnArc && ArcPosition(crossing, y) == OnArc)
        return {crossing, crossing, 0}; // the arcs cross
    const auto toX = [&x](const Vector& end) {
        const NearestPoint onX = NearestOnArc(end, x);
        return ClosestPoints{onX.Point, end, onX.Distance};
    };
    const auto toY = [&y](const Vector& end) {
        const NearestPoint onY = NearestOnArc(end, y);
        return ClosestPoints{end, onY.Point, onY.Distance};
    };
    ClosestPoints least = toX(y.Start);
    KeepNearer(least, toX(y.Finish));
    KeepNearer(least, toY(x.Start));
    KeepNearer(least, toY(x.Finish));
    return least;
}

long double ArcToArcDistance(const GreatArc& x, const GreatArc& y) {
    return ArcToArcClosest(x, y).Distance;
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
