#include "operations/RecordGeometry.h"

#include "geodesy/GreatCircle.h"

Vector NearestOnArc(const Vector& p, const GreatArc& arc) {
    const Vector foot = FootPoint(p, arc);
    if (ArcDistance(foot, arc.Middle) <= arc.Length * 0.5L)
        return foot;
    return ArcDistance(arc.Start, p) <= ArcDistance(arc.Finish, p) ? arc.Start : arc.Finish;
}

PointPair ClosestPoints(const GreatArc& x, const GreatArc& y) {
    if (SameOrOpposing(x.Pole, y.Pole, SameOrOpposite)) {
        // One great circle: an end of one arc that lies on the other is a common point; without one the
        // nearest pair of ends.
        const long double gap = ArcDistance(x.Middle, y.Middle);
        if (gap <= (x.Length + y.Length) * 0.5L) {
            for (const Vector& end : {y.Start, y.Finish})
                if (ArcPosition(end, x) == OnArc)
                    return {end, end};
            return {x.Start, x.Start}; // x lies within y
        }
        PointPair best{x.Start, y.Start};
        long double nearest = ArcDistance(x.Start, y.Start);
        for (const PointPair& pair : {PointPair{x.Start, y.Finish}, PointPair{x.Finish, y.Start},
                                      PointPair{x.Finish, y.Finish}}) {
            const long double d = ArcDistance(pair.First, pair.Second);
            if (d < nearest) {
                nearest = d;
                best = pair;
            }
        }
        return best;
    }
    const Vector crossing = ArcIntersection(x, y);
    if (ArcPosition(crossing, x) == OnArc && ArcPosition(crossing, y) == OnArc)
        return {crossing, crossing};
    // The end of one arc nearest to the other arc, in the order ArcToArcDistance tries them.
    const PointPair candidates[] = {{NearestOnArc(y.Start, x), y.Start}, {NearestOnArc(y.Finish, x), y.Finish},
                                    {x.Start, NearestOnArc(x.Start, y)}, {x.Finish, NearestOnArc(x.Finish, y)}};
    PointPair best = candidates[0];
    long double nearest = ArcDistance(best.First, best.Second);
    for (const PointPair& pair : candidates) {
        const long double d = ArcDistance(pair.First, pair.Second);
        if (d < nearest) {
            nearest = d;
            best = pair;
        }
    }
    return best;
}
