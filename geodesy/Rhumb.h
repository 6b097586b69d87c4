#pragma once
// Routes between two fixes: the rhumb line (constant course) on the sphere and on the ellipsoid, and the
// great arc cut into waypoints for plotting.
//
// Notation: fixes are unit vectors (Vector.h); a fix's latitude phi and longitude lambda are read from
// the direction of its vector (atan2 of z over the length across the axis, atan2 of y over x), so a
// vector a storage step away from unit length reads the same. psi is the isometric latitude (the
// Mercator ordinate), M the meridian arc from the equator; a d prefix means a difference from the first
// fix to the second, dlambda taken the shorter way round in (-pi, pi] (a half turn goes east). Lengths
// are in units of SphereRadius, courses radians clockwise from north in (-pi, pi].
//
// A fix that IsPole counts as the pole: every rhumb line to or from it runs along a meridian, course 0
// or pi, and its length is the meridian arc to the fix's latitude. (A rhumb line of any other course
// reaches a pole only after turning round it without end, so its course to a fix near a pole depends
// on the fix's longitude; within the pole tolerance, about 1e-6 rad, that longitude is not kept.)

#include <cstdint>
#include <vector>

#include "geodesy/Vector.h"

extern int16_t msgIllegalSpacing;      // "Illegal spacing (<=0 or >10000 points)"
extern int16_t msgIllegalMeridianStep; // "Illegal meridian step (<=0 or >10000)"
extern int16_t msgRhumbPastPole;       // "Rhumb line cannot pass a pole"

// The most points that GreatCircleWaypoints and GreatCircleMeridians return, both ends included.
inline constexpr int MaxRoutePoints = 10000;

struct RhumbResult {
    long double Length; // units of SphereRadius, at least 0
    long double Course; // radians clockwise from north in (-pi, pi]
};

// The rhumb line from `from` to `to` on the sphere, latitudes geocentric. Equal fixes (the same
// latitude and longitude) give length 0 and course 0; a line along a parallel has the course +-pi/2 and
// the length dlambda cos phi, and lines next to it go over into it without a step. Never refuses.
RhumbResult RhumbInverse(const Vector& from, const Vector& to);

// The point reached from `from` along the rhumb line of `course` (radians clockwise from north) after
// `length` (units of SphereRadius; a negative length goes the opposite way) on the sphere. A line that
// ends at a pole gives a fix there (IsPole). Raises Error(msgPoles) when `from` is a pole (no course
// leaves it as a rhumb line but along some meridian, which the course cannot name),
// Error(msgRhumbPastPole) when the line would reach a pole before `length`, and InvalidOpError for a
// course or length that is not finite.
Vector RhumbDestination(const Vector& from, long double course, long double length);

// The rhumb line from `from` to `to` on the ellipsoid (a = EquatorialRadius, b = PolarRadius), the
// fixes taken as the surface points in the directions of their vectors, so with geodetic latitude
// tan phi = tan(geocentric latitude) / (1 - e^2) as ReinterpretLatitude and the ellipsoidal distances
// read them. Length in units of SphereRadius. The same cases as RhumbInverse; never refuses.
RhumbResult EllipsoidRhumbInverse(const Vector& from, const Vector& to);

// The great arc from `from` to `to` as points: `from`, the points at spacing, 2 spacing, ... along the
// arc (radians of arc), and `to`, so the last leg is the remainder, at most spacing long (a point that would
// lie within 1e-12 rad of `to` is left out). Equal fixes give {from, to}; fixes apart by less than the
// same-point tolerance of GreatCircle.h still have their arc. Raises Error(msgSameOrOpposing) for antipodal
// fixes (no one great arc joins them) and Error(msgIllegalSpacing) when spacing is not above 0 or more than
// MaxRoutePoints points would result.
std::vector<Vector> GreatCircleWaypoints(const Vector& from, const Vector& to, long double spacing);

// The great arc from `from` to `to` where it crosses the meridians whose longitude in (-pi, pi] is a
// whole multiple of lonStep (radians): `from`, the crossings in the order of the arc, and `to`. Only
// meridians strictly between the two fixes' longitudes along the arc's way round count, the arc's way
// round being the shorter one (a meridian within 1e-11 rad of a fix's longitude is that fix's own). An
// arc along a meridian, over a pole or from a pole meets the other meridians only at the pole and gives
// {from, to} (a circle within 1e-9 rad of the poles counts as a meridian), as do fixes within the
// same-point tolerance of GreatCircle.h. Raises Error(msgSameOrOpposing) for antipodal fixes and
// Error(msgIllegalMeridianStep) when lonStep is not above 0 and finite, or more than MaxRoutePoints
// points would result.
std::vector<Vector> GreatCircleMeridians(const Vector& from, const Vector& to, long double lonStep);

// The vertex of a route's great circle.
struct RouteVertex {
    Vector Point; // unit vector
    bool Between; // whether Point lies on the arc from `from` to `to`, its ends included
};

// The point of the great circle through `from` and `to` nearest a pole, on the side of the route's
// higher latitude: the vertex that the arc passes, if it passes one, else the one on the side of the end
// that lies farther from the equator (the north one when both lie equally far). Its latitude is
// arccos |sin(course) cos(lat)| for the course at any point of the circle (Clairaut). A meridian route's
// vertex is that pole; an equatorial route (both fixes on the equator) has every point equally far from
// the poles and gives `from`, Between true. Raises Error(msgSameOrOpposing) when the fixes coincide or
// are antipodal (CirclePole).
RouteVertex Vertex(const Vector& from, const Vector& to);

// The route code's start-up step: adds its three messages, once, after those of the start-up steps
// before it (so numbers 10 to 12 after StartCore).
void InitRoutes();
