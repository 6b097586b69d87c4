#pragma once
// A logged record's geometry (RecordGeometry.h) as paths on the sphere, ready to be projected: every
// great-circle piece, course, geodesic and rhumb line sampled at most one degree a step.

#include <optional>
#include <vector>

#include "map/MapProjection.h"
#include "operations/RecordGeometry.h"

struct GeometryPaths {
    std::vector<std::vector<Direction>> Circles;        // full circles of the arcs that ask for them
    std::vector<std::vector<Direction>> Arcs;           // the operations' great arcs
    std::vector<std::vector<Direction>> Legs;           // distance legs, the lines of midpoint and azimuth
    std::vector<std::vector<Direction>> Geodesics;      // the geodesic lines beside their legs
    std::vector<std::vector<Direction>> Perpendiculars; // fix to foot point, closest point to closest point
    std::vector<std::vector<Direction>> Courses;        // the fix-at path and the azimuth's initial direction
    std::vector<Direction> Results;                     // the computed points
    std::vector<std::vector<Direction>> Rhumbs;         // rhumb lines: a route's legs, a line's rhumb
    std::vector<Direction> Waypoints;                   // a route's points
    std::optional<Direction> Vertex;                    // a great circle's point nearest a pole
};

// The paths of g. A geodesic that cannot be solved is left out, as is a rhumb line between vectors that
// are not fixes; nothing raises.
GeometryPaths SampleGeometry(const RecordGeometry& g);

// Where to look at g from: the normalised sum of its points, or its first point when they cancel out.
// False when g holds no point.
bool GeometryCentre(const RecordGeometry& g, Direction& centre);
