#pragma once
// What a logged result looks like on the map: the operands and results of one operation as points,
// arcs and courses on the sphere. Kept beside the log record in memory only; the log's text and the
// status file do not hold it, so records read from the status file have none.
//
// Positions are the engine's unit vectors; angles and distances are radians, azimuths clockwise from
// north.

#include <memory>
#include <optional>
#include <vector>

#include "geodesy/Vector.h"

struct GeometryArc {
    Vector Start;
    Vector Finish;
    bool FullCircle = false; // the arc's whole great circle is drawn too
};

// A course from a point: the path of Destination(From, t, Azimuth) for t from 0 to Distance.
struct GeometryCourse {
    Vector From;
    long double Azimuth = 0;
    long double Distance = 0;
};

struct RecordGeometry {
    // Great-circle legs: a distance chain from its first fix, the line of a midpoint or an azimuth.
    std::vector<GeometryArc> Legs;
    // The geodesic lines drawn beside the legs, for the legs whose (G) part was computed.
    std::vector<GeometryArc> Geodesics;
    // The operations' great arcs, with their full circles where the result lies on the circle.
    std::vector<GeometryArc> Arcs;
    // Connections to a result: a fix to its foot point, the closest points of two arcs.
    std::vector<GeometryArc> Perpendiculars;
    // The computed points: foot point, closest points, midpoint, intersection, the fix at distance.
    std::vector<Vector> Results;
    // The initial direction of an azimuth: a short course from the first fix.
    std::optional<GeometryCourse> Direction;
    // The path of the fix at distance and azimuth.
    std::optional<GeometryCourse> Course;
    // Rhumb lines (constant course) from Start to Finish: a rhumb line beside its great circle, the legs
    // between a route's waypoints.
    std::vector<GeometryArc> Rhumbs;
    // A route's points in their order, its two fixes included.
    std::vector<Vector> Waypoints;
    // The vertex of a great circle: its point nearest a pole.
    std::optional<Vector> Vertex;
};

// The geometry that make fills in, or none when filling it fails: the map then shows the fixes only.
// Working out a record's geometry never makes its operation fail.
template <typename Make> std::shared_ptr<const RecordGeometry> MakeGeometry(Make make) {
    try {
        auto geometry = std::make_shared<RecordGeometry>();
        make(*geometry);
        return geometry;
    } catch (...) {
        return nullptr;
    }
}
