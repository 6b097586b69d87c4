/*
 * Turns two stored fixes into a rhumb line, a great circle cut into waypoints, or a great circle's
 * vertex, and logs the result as text with a map geometry. The three commands share one path: copy
 * the fixes, compute on the sphere and, when enabled, on the ellipsoid, format the lines, then
 * log. Shared state changes only after logging, so an exception on the way leaves LastRoute and
 * NewFixTemplate as they were. The waypoint command returns its new fixes and leaves adding them
 * to the caller, because the store is only read here.
 */
#include "operations/Routes.h"

#include <memory>
#include <string_view>
#include <unordered_set>

#include "coordtext/AngleText.h"
#include "coordtext/FixNames.h"
#include "geodesy/Constants.h"
#include "geodesy/GreatCircle.h"
#include "geodesy/Rhumb.h"
#include "operations/Operations.h"
#include "operations/RecordGeometry.h"
#include "settings/DisplaySettings.h"

std::vector<FixRecord> LastRoute;

namespace {

// Whether the (E) parts are computed, as for a distance from fix to fix.
bool EllipsoidParts() {
    // Either display setting is enough, but EllipsoidalAllowed can still veto both.
    return (DisplaySettings.EllipticArc || DisplaySettings.GeodesicLine) && EllipsoidalAllowed();
}

// "A to B", the two fixes of a route.
std::string FromTo(const FixRecord& a, const FixRecord& b) {
    return DisplayName(a) + " to " + DisplayName(b);
}

// "(E) e (S) s (GC) gc km": lengths of rhumb lines on the ellipsoid (when computed) and on the sphere,
// and the great circle's on the sphere.
std::string Lengths(bool ellipsoid, long double e, long double s, long double gc) {
    std::string text;
    // Only the last distance is formatted with true, so the unit closes the line once, as in "(S)
    // 1230.123 (GC) 1229.876 km".
    if (ellipsoid)
        text = "(E) " + FormatDistance(e, false) + " ";
    return text + "(S) " + FormatDistance(s, false) + " (GC) " + FormatDistance(gc, true);
}

// The course at b of the great arc from a, in (-pi, pi].
long double FinalCourse(const Vector& a, const Vector& b) {
    // The azimuth from b back to a, turned by half a circle, is the direction of travel on
    // arrival. A back azimuth of 90 degrees gives 270, which wraps to -90; one of -90 gives 90 and
    // stays.
    long double course = Azimuth(b, a) + Pi;
    if (course > Pi)
        course -= TwoPi;
    return course;
}

// The great-circle distance, half the circle for antipodal fixes (which no one great arc joins).
long double CircleDistance(const Vector& a, const Vector& b) {
    return SameOrOpposing(a, b, OpposingOnly) ? Pi : ArcDistance(a, b);
}

// The vertex's record after its first line.
void LogVertex(WinLogDB& log, const std::string& line1, const FixRecord& vertex, bool between,
               std::shared_ptr<const RecordGeometry> geometry) {
    log.LogResult(line1, between ? "between the fixes" : "not between the fixes",
                  CoordText(vertex, DisplaySettings.HighAccuracy), std::move(geometry));
}

} // namespace

void DoRhumb(const TFixDB& fixes, WinLogDB& log, int from, int to) {
    const FixRecord a = fixes.Get(from);
    const FixRecord b = fixes.Get(to);
    const bool ellipsoid = EllipsoidParts();
    const RhumbResult sphere = RhumbInverse(a.Position, b.Position);
    // These zeros are never printed: both the course and the length text test ellipsoid first.
    RhumbResult onEllipsoid{0, 0};
    if (ellipsoid)
        onEllipsoid = EllipsoidRhumbInverse(a.Position, b.Position);
    const bool opposing = SameOrOpposing(a.Position, b.Position, OpposingOnly);
    const long double circle = CircleDistance(a.Position, b.Position);

    std::string course = "Course ";
    if (ellipsoid)
        course += "(E) " + FormatAzimuth(onEllipsoid.Course) + " ";
    course += "(S) " + FormatAzimuth(sphere.Course);
    log.LogResult("Rhumb line " + FromTo(a, b), course,
                  Lengths(ellipsoid, onEllipsoid.Length, sphere.Length, circle),
                  MakeGeometry([&](RecordGeometry& g) {
                      // Antipodal fixes get no leg, since no single great arc joins them, but
                      // their rhumb line is still drawn.
                      if (!opposing)
                          g.Legs.push_back(GeometryArc{a.Position, b.Position});
                      g.Rhumbs.push_back(GeometryArc{a.Position, b.Position});
                  }));
}

RouteSpacing SpacingOf(const Operands& operands) {
    // A longitude step wins over a distance when the operands hold both. A step of 10 degrees
    // becomes about 0.1745 radians.
    if (operands.Step)
        return RouteSpacing{*operands.Step * RadiansPerDegree, true};
    return RouteSpacing{DistanceInRadians(operands.Distance), false};
}

std::vector<std::string> WaypointNames(const TFixDB& fixes, std::size_t count) {
    // The set holds views of the names, not copies, so the store must not change while it is in
    // use.
    std::unordered_set<std::string_view> taken;
    for (int i = 1; i <= fixes.Count(); ++i)
        taken.insert(fixes.At(i).Name);
    std::vector<std::string> names;
    names.reserve(count);
    // The counter only rises, so the new names cannot clash with each other and need not join the
    // set. With WP1/GC and WP3/GC taken, three waypoints become WP2/GC, WP4/GC and WP5/GC.
    unsigned long long number = 0;
    while (names.size() < count) {
        std::string name = WaypointPrefix + std::to_string(++number) + "/" + WaypointGroup;
        if (!taken.count(name))
            names.push_back(std::move(name));
    }
    return names;
}

std::vector<FixRecord> DoWaypoints(const TFixDB& fixes, WinLogDB& log, int from, int to,
                                   const RouteSpacing& spacing) {
    const FixRecord a = fixes.Get(from);
    const FixRecord b = fixes.Get(to);
    // Everything is computed before anything changes: the engine refuses equal and antipodal fixes
    // (Azimuth, Vertex) and the spacings it cannot cut.
    const std::vector<Vector> points = spacing.ByMeridians
                                           ? GreatCircleMeridians(a.Position, b.Position, spacing.Step)
                                           : GreatCircleWaypoints(a.Position, b.Position, spacing.Step);
    const long double initial = Azimuth(a.Position, b.Position);
    const long double finalCourse = FinalCourse(a.Position, b.Position);
    const RouteVertex vertex = Vertex(a.Position, b.Position);
    const long double circle = ArcDistance(a.Position, b.Position);
    const bool ellipsoid = EllipsoidParts();
    long double sphereLegs = 0;
    long double ellipsoidLegs = 0;
    // Starting at 1 pairs each point with the one before it, so n points give n - 1 legs.
    for (std::size_t i = 1; i < points.size(); ++i) {
        sphereLegs += RhumbInverse(points[i - 1], points[i]).Length;
        if (ellipsoid)
            ellipsoidLegs += EllipsoidRhumbInverse(points[i - 1], points[i]).Length;
    }

    // The points include both fixes, so 14 points mean 12 waypoints. The subtraction is unsigned
    // and relies on there being at least two points.
    const std::size_t count = points.size() - 2;
    const std::vector<std::string> names = WaypointNames(fixes, count);
    std::vector<FixRecord> route;
    route.reserve(points.size());
    route.push_back(a);
    // Names count from the first inner point, hence the shift: names[0] belongs to points[1]. The
    // ends are the fixes' own copies and keep their stored names.
    for (std::size_t i = 0; i < count; ++i)
        route.push_back(Provisional(points[i + 1], names[i]));
    route.push_back(b);
    const FixRecord top = Provisional(vertex.Point, VertexName);

    // Both records share this one object; if filling it fails, both get a null pointer and are
    // logged all the same.
    const auto geometry = MakeGeometry([&](RecordGeometry& g) {
        g.Legs.push_back(GeometryArc{a.Position, b.Position});
        g.Waypoints = points;
        for (std::size_t i = 1; i < points.size(); ++i)
            g.Rhumbs.push_back(GeometryArc{points[i - 1], points[i]});
        g.Vertex = vertex.Point;
    });
    const std::string line1 = FromTo(a, b);
    log.LogResult("Great circle " + line1,
                  std::to_string(count) + (count == 1 ? " waypoint" : " waypoints") + ", course " +
                      FormatAzimuth(initial) + " to " + FormatAzimuth(finalCourse),
                  Lengths(ellipsoid, ellipsoidLegs, sphereLegs, circle), geometry);
    LogVertex(log, "Vertex of " + line1, top, vertex.Between, geometry);

    LastRoute = route;
    // Drops the two fixes, which the store already has. A route without inner points returns an
    // empty list.
    return std::vector<FixRecord>(route.begin() + 1, route.end() - 1);
}

void DoVertex(const TFixDB& fixes, WinLogDB& log, int from, int to) {
    const FixRecord a = fixes.Get(from);
    const FixRecord b = fixes.Get(to);
    const RouteVertex vertex = Vertex(a.Position, b.Position);
    const FixRecord top = Provisional(vertex.Point, VertexName);
    LogVertex(log, "Vertex of " + FromTo(a, b), top, vertex.Between, MakeGeometry([&](RecordGeometry& g) {
                  g.Legs.push_back(GeometryArc{a.Position, b.Position});
                  g.Vertex = top.Position;
              }));
    // Set last, so a refused pair of fixes or a failed log entry keeps the previous template.
    NewFixTemplate = top;
}
