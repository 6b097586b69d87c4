#pragma once
// Paths on the sphere sampled densely enough to be drawn as true curves on either projection:
// consecutive points are at most maxStep radians apart (the last step may be shorter).
//
// Directions are unit vectors (MapProjection.h); angles and distances are radians; azimuths are
// clockwise from north.

#include <numbers>
#include <vector>

#include "geodesy/Vector.h"
#include "map/MapProjection.h"

// The longest step of the paths the map draws: one degree.
inline constexpr double MaxPathStep = std::numbers::pi / 180;

// The shorter great arc from a to b, both ends included. a and b must not be antipodal; equal ends give
// the one point twice.
std::vector<Direction> SampleArc(const Direction& a, const Direction& b, double maxStep);
// The full great circle with the unit normal pole, starting and ending at the same point.
std::vector<Direction> SampleCircle(const Direction& pole, double maxStep);
// The path of Destination(from, t, az) (GreatCircle.h) for t from 0 to d: along the great circle that
// leaves the fix `from` with azimuth az, for any distance d (once round the world and more; backwards
// when d < 0), from the direction of `from` to that of Destination(from, d, az) (the engine's vectors
// scaled to unit length). Raises Error(msgPoles) when `from` is a pole.
std::vector<Direction> SampleCourse(const Vector& from, long double az, long double d, double maxStep);
// The geodesic line on the ellipsoid from the fix a to the fix b (the engine's fix vectors: geocentric
// directions), from its length and initial azimuth (Ellipsoid.h), each point solved directly from a
// (GeodesicDirect.h).
// The points are geocentric directions like the fixes'; the last is b within a millimetre.
std::vector<Direction> SampleGeodesic(const Vector& a, const Vector& b, double maxStep);

// The rhumb line (RhumbInverse, Rhumb.h) from the fix a to the fix b, every point from RhumbDestination,
// so every step keeps the line's course: the steps are at most maxStep along the line and at most maxStep
// of longitude, and the points where the line crosses the chart's parallels of MercatorLimit are among
// them, so that the chart ends it there on the line itself. The first point is a's direction and the last
// b's (the engine's vectors scaled to unit length). A line to or from a pole runs along the meridian of
// its other fix (from pole to pole along that of a); equal fixes give the one point twice. Raises only
// for vectors that are not fixes.
std::vector<Direction> SampleRhumb(const Vector& a, const Vector& b, double maxStep);

// The graticule: meridians every step (pole to pole) and parallels every step (the poles left out),
// each a path; step in radians, dividing pi / 2.
std::vector<std::vector<Direction>> Graticule(double step, double maxStep);
