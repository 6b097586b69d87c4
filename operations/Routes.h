#pragma once
// The route commands of the Route menu: the rhumb line between two fixes beside their great circle, the
// great circle between two fixes cut into waypoints, and the vertex of the great circle through two
// fixes.
//
// Like the operations (Operations.h) they take 1-based positions of fixes in the store, read copies of
// the fixes at their start, compute everything first and end with WinLogDB::LogResult; a failure leaves
// as an exception (the engine's Error: msgSameOrOpposing, msgIllegalSpacing, msgIllegalMeridianStep;
// ListIndexError for a position outside the store), and then nothing is logged and nothing changed: not
// the log, nor NewFixTemplate, nor LastRoute. Results are written in the current DistanceUnit and
// AngleFormat, with HighAccuracy deciding the decimals, azimuths as FormatAzimuth writes them. Every
// line fits the log's LogLineLength in the worst case (names of 15 characters, high accuracy, every
// angle format and unit).
//
// The records:
//   Rhumb line:   "Rhumb line A to B"
//                 "Course (E) 91.234\ (S) 91.230\"             the rhumb line's constant course
//                 "(E) 1234.567 (S) 1230.123 (GC) 1229.876 km" its length, and the great circle's
//   Waypoints:    "Great circle A to B"
//                 "12 waypoints, course 51.234\ to 128.766\"   the great circle's initial and final courses
//                 "(E) 1234.567 (S) 1230.123 (GC) 1229.876 km" the rhumb legs' total, the great circle
//   then, as a second record, the route's vertex as the Vertex command logs it (one record cannot hold
//   all of it). Both records carry the whole route as their geometry.
//   Vertex:       "Vertex of A to B"
//                 "between the fixes" or "not between the fixes"
//                 the vertex's coordinates
// The (E) parts, on the ellipsoid (EllipsoidRhumbInverse), are there when the ellipsoidal results are
// on, as for "Fi&x - Fix": EllipticArc or GeodesicLine on, and EllipsoidalAllowed. (S) is the sphere's;
// (GC) the great-circle distance on the sphere, for comparison.
//
// Waypoint names. The points of a route between its two fixes are named "WP1/GC", "WP2/GC", ... in
// route order: each takes the smallest number above the previous waypoint's (the first: from 1 on)
// whose name no fix of the store has. So no fix is ever overwritten or duplicated, and a second route
// continues with the next free numbers.

#include <cstddef>
#include <string>
#include <vector>

#include "coordtext/FixRecord.h"
#include "fixdb/FixDB.h"
#include "operations/Dispatch.h"
#include "operations/LogList.h"

// The last route: copies of its points as fixes, in route order, its two fixes (with their names)
// included. Replaced by every waypoints command that succeeds; empty before the first; never saved.
extern std::vector<FixRecord> LastRoute;

// The provisional name under which the vertex is offered as the new-fix template.
inline constexpr char VertexName[] = "VERTEX/NEW";
// The waypoints' names: WaypointPrefix, the number, "/" and WaypointGroup.
inline constexpr char WaypointPrefix[] = "WP";
inline constexpr char WaypointGroup[] = "GC";

// What each command asks the operation input panel, under which caption.
struct RouteCommand {
    OperandPrompt Prompt;
    const char* Caption;
};
inline constexpr RouteCommand RhumbCommand{OperandPrompt::AskFixPair, "Rhumb Line from Fix to Fix"};
inline constexpr RouteCommand WaypointsCommand{OperandPrompt::AskWaypoints, "Waypoints of the Great Circle"};
inline constexpr RouteCommand VertexCommand{OperandPrompt::AskFixPair, "Vertex of the Great Circle"};

// The rhumb line from fix from to fix to (any two fixes, equal ones included; antipodal fixes have a
// great-circle distance of half the circle and no one great arc). Geometry: the great arc (Legs) and
// the rhumb line (Rhumbs).
void DoRhumb(const TFixDB& fixes, WinLogDB& log, int from, int to);

// How a route is cut: every Step radians along the arc (GreatCircleWaypoints), or where the arc crosses
// the meridians of whole multiples of Step radians of longitude (GreatCircleMeridians).
struct RouteSpacing {
    long double Step = 0;
    bool ByMeridians = false;
};
// The spacing of AskWaypoints' operands: the longitude step in degrees when it was given, else the
// spacing in the current DistanceUnit (converted as "Fix &At" converts its distance). Checks nothing:
// the engine refuses what it cannot cut.
RouteSpacing SpacingOf(const Operands& operands);

// The great circle from fix from to fix to, cut into waypoints. Logs the route's record and then its
// vertex's, makes the route the LastRoute and returns its points between the two fixes as fixes named
// by the rule above, for the caller to append to the store in this order. Geometry of both records:
// the great arc (Legs), the route's points (Waypoints), the rhumb legs between them (Rhumbs) and the
// vertex. Refuses equal or antipodal fixes (msgSameOrOpposing) and what the engine refuses of spacing.
std::vector<FixRecord> DoWaypoints(const TFixDB& fixes, WinLogDB& log, int from, int to,
                                   const RouteSpacing& spacing);

// The names of count waypoints added to fixes now, by the rule above.
std::vector<std::string> WaypointNames(const TFixDB& fixes, std::size_t count);

// The vertex of the great circle through fix from and fix to; offered as VERTEX/NEW after its record is
// logged. Geometry: the great arc (Legs) and the vertex. Refuses equal or antipodal fixes.
void DoVertex(const TFixDB& fixes, WinLogDB& log, int from, int to);
