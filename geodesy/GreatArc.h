#pragma once
// Great arcs: the shorter piece of a great circle between two fixes.
//
// Positions are unit vectors; angles and distances are central angles in radians. Vector results have
// rounded components (Vector.h).

#include "geodesy/Vector.h"

// Built once per arc by BuildArc; a plain value.
struct GreatArc {
    Vector Pole;        // CirclePole(Start, Finish): unit normal of the arc's plane
    Vector Start;       // the first end fix
    Vector Finish;      // the second end fix
    Vector Ahead;       // CirclePole(Pole, Start): 90 deg along the circle from Start towards Finish
    Vector Middle;      // Midpoint(Start, Finish)
    long double Length; // ArcDistance(Start, Finish), radians, between about 1e-6 and pi
};

// Where a point on or near an arc's circle lies against the arc (ArcPosition). The operations write
// them as "-", "*" and "+".
enum ArcPlace : int {
    NearStart = 0,  // outside the arc, nearer the Start end
    OnArc = 1,      // on the arc, within SmallAngle
    NearFinish = 2, // outside the arc, nearer the Finish end
};

// The arc from a to b. Raises Error(msgSameOrOpposing) when a and b coincide or are antipodal.
GreatArc BuildArc(const Vector& a, const Vector& b);

// The point at central angle t (radians, any value) from Start along the arc's circle towards Finish:
// Ahead * sin t + Start * cos t, not normalised.
Vector ArcPoint(long double t, const GreatArc& arc);

// The point of the arc's full great circle nearest to p, a unit vector, on the circle to the storage
// step however near p lies to the circle's pole.
// Raises Error(msgSameOrOpposing) when p is a pole of that circle.
Vector FootPoint(const Vector& p, const GreatArc& arc);

// Where p (a point on or near the circle) lies: OnArc when its distance from Middle is at most
// Length / 2 + SmallAngle, otherwise the nearer end decides (a tie gives NearStart). A point
// antipodal to Middle or to an end counts as pi away from it.
ArcPlace ArcPosition(const Vector& p, const GreatArc& arc);

// Radians from p to the nearest point of the arc (not of the full circle): the distance to the foot
// point when that lies on the arc (no SmallAngle margin), else to the nearer end. A point antipodal to
// Middle or to an end counts as pi away from it, so an end opposite p is simply the farther one.
// Raises Error(msgSameOrOpposing) when p is a pole of the circle.
long double FixToArcDistance(const Vector& p, const GreatArc& arc);

// The nearest points of two arcs, the first on x and the second on y, and the radians between them.
struct ClosestPoints {
    Vector First;
    Vector Second;
    long double Distance;
};

// The closest points of arcs x and y. Arcs that touch, overlap or cross give one common point twice
// and Distance 0: the crossing, or an end of one arc that lies on the other. Otherwise an end of one
// arc and its nearest point on the other (FixToArcDistance), or on one circle the nearest two ends;
// of candidates equally near, the first tried is kept. Ends or middles of the two arcs that are
// antipodal count as pi apart. Raises Error(msgSameOrOpposing) when the arcs lie on different
// circles whose crossing ArcIntersection refuses (antipodal middles).
ClosestPoints ArcToArcClosest(const GreatArc& x, const GreatArc& y);

// Radians: ArcToArcClosest(x, y).Distance, the smallest distance between a point of arc x and a point
// of arc y; 0 when they touch, overlap or cross.
long double ArcToArcDistance(const GreatArc& x, const GreatArc& y);

// The one of the two intersection points of the arcs' circles that lies on the side of the arcs'
// middles, a unit vector. Raises Error(msgSameOrOpposing) when the circles coincide, or when the two
// middles are antipodal.
Vector ArcIntersection(const GreatArc& x, const GreatArc& y);
