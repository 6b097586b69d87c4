/*
 * Turns a record's geometry into sampled paths and points on the unit sphere, and finds a
 * direction from which to view it. SampleGeometry handles each kind of piece in turn, and a piece
 * that cannot be computed is skipped without losing the others. GeometryCentre works from the
 * record's own vectors, not from the sampled paths, so the two can be called in either order.
 */
#include "map/GeometryPaths.h"

#include "geodesy/Coordinates.h"
#include "geodesy/GreatCircle.h"
#include "map/SpherePaths.h"

namespace {

std::vector<Direction> ArcPath(const GeometryArc& arc) {
    return SampleArc(ToDirection(arc.Start), ToDirection(arc.Finish), MaxPathStep);
}

std::vector<Direction> CoursePath(const GeometryCourse& c) {
    return SampleCourse(c.From, c.Azimuth, c.Distance, MaxPathStep);
}

} // namespace

GeometryPaths SampleGeometry(const RecordGeometry& g) {
    GeometryPaths paths;
    for (const GeometryArc& arc : g.Arcs) {
        paths.Arcs.push_back(ArcPath(arc));
        if (arc.FullCircle) {
            try {
                // The full circle is added besides the arc, drawn around the pole of the plane
                // through both ends.
                paths.Circles.push_back(
                    SampleCircle(ToDirection(CirclePole(arc.Start, arc.Finish)), MaxPathStep));
            } catch (...) {
                // Ends that coincide have no circle; the operation refused them already.
            }
        }
    }
    for (const GeometryArc& leg : g.Legs)
        paths.Legs.push_back(ArcPath(leg));
    for (const GeometryArc& leg : g.Geodesics) {
        // The try is inside the loop, so one failure costs one line. Geodesics may then be shorter
        // than g.Geodesics, and their indices need not match.
        try {
            paths.Geodesics.push_back(SampleGeodesic(leg.Start, leg.Finish, MaxPathStep));
        } catch (...) {
            // The geodesic fails where the operation dropped its (G) part; nothing to draw.
        }
    }
    for (const GeometryArc& p : g.Perpendiculars)
        paths.Perpendiculars.push_back(ArcPath(p));
    // At a pole an azimuth gives no definite direction, so a course from there has no path.
    // GeometryCentre still counts its starting point.
    for (const auto& course : {g.Course, g.Direction})
        if (course && !IsPole(course->From))
            paths.Courses.push_back(CoursePath(*course));
    for (const Vector& r : g.Results)
        paths.Results.push_back(ToDirection(r));
    for (const GeometryArc& rhumb : g.Rhumbs) {
        try {
            paths.Rhumbs.push_back(SampleRhumb(rhumb.Start, rhumb.Finish, MaxPathStep));
        } catch (...) {
            // Only vectors that are no fixes fail; nothing to draw.
        }
    }
    for (const Vector& w : g.Waypoints)
        paths.Waypoints.push_back(ToDirection(w));
    if (g.Vertex)
        paths.Vertex = ToDirection(*g.Vertex);
    return paths;
}

bool GeometryCentre(const RecordGeometry& g, Direction& centre) {
    std::vector<Vector> points;
    // An end shared by two pieces is added twice and so weighs more in the centre. The order of
    // collection also decides which point is first for the fallback below.
    for (const auto* list : {&g.Legs, &g.Arcs, &g.Perpendiculars, &g.Rhumbs})
        for (const GeometryArc& arc : *list) {
            points.push_back(arc.Start);
            points.push_back(arc.Finish);
        }
    points.insert(points.end(), g.Results.begin(), g.Results.end());
    points.insert(points.end(), g.Waypoints.begin(), g.Waypoints.end());
    if (g.Vertex)
        points.push_back(*g.Vertex);
    for (const auto& course : {g.Course, g.Direction})
        if (course)
            points.push_back(course->From);
    if (points.empty())
        return false;
    Direction sum;
    for (const Vector& p : points) {
        sum.x += p.x;
        sum.y += p.y;
        sum.z += p.z;
    }
    // Points (1, 0, 0) and (0, 1, 0) sum to (1, 1, 0), giving about (0.707, 0.707, 0). Opposite
    // points sum to almost nothing, and normalising that would give a direction made of rounding
    // errors.
    centre = Dot(sum, sum) > 1e-12 ? Normalized(sum) : ToDirection(points.front());
    return true;
}
