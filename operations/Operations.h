#pragma once
// The operations: from fix positions to a logged three-line result.
//
// Every routine takes 1-based positions of fixes in the fix store, reads copies of those fixes at its
// start, computes on the copies, and ends with WinLogDB::LogResult, which plays cueDone and shows the
// record. A failure leaves as an exception (Error with msgSameOrOpposing or msgPoles, the floating-point
// errors, ListIndexError for a position outside the store); then nothing is logged and the routine has
// changed nothing: neither the distance chain, nor "&Next Fix", nor NewFixTemplate.
//
// Each record is logged with its geometry (RecordGeometry.h) for the map. Working it out never makes an
// operation fail: where it cannot be had, the record has none.
//
// Distances are central angles in radians; DoFixAt takes its distance in radians and its azimuth in
// radians clockwise from north, already checked by the caller. The results are written in the current
// DistanceUnit and AngleFormat, with HighAccuracy deciding the decimals.

#include <memory>
#include <string>
#include <string_view>

#include "coordtext/FixRecord.h"
#include "fixdb/FixDB.h"
#include "operations/LogList.h"

// The chain of accumulated distances that "Fi&x - Fix" starts and "&Next Fix" continues. One for the
// program, kept between operations, never saved. The accumulators are central angles in radians (the
// ellipsoidal lengths in units of SphereRadius), so a change between km, mi and nm keeps the chain.
struct DistanceChain {
    FixRecord ChainLast;    // copy of the chain's last fix, untouched by later edits of the store
    std::string ChainFirst; // DisplayName of the first fix, taken when the chain started
    long double AccS = 0;   // along great circles
    long double AccE = 0;   // along elliptic great arcs
    long double AccG = 0;   // along geodesic lines
    bool UseE = false;      // the elliptic-great-arc part is computed for this chain
    bool UseG = false;      // the geodesic part is computed for this chain
    // The geometry of the chain's last record: the legs so far, and the geodesics of the legs with a
    // (G) part; null before the first leg.
    std::shared_ptr<const RecordGeometry> Path;
};
extern DistanceChain Chain;

// The fix that the next "&Insert Fix" or "&Append Fix" starts from. An empty Name offers empty fields.
// DoMidp, DoFixAt, DoProj and DoInters overwrite it, after their record is logged, with their position
// under the provisional names below; the fix input dialog empties it once it has stored a new fix.
extern FixRecord NewFixTemplate;
inline constexpr char MidpointName[] = "MIDPOINT/NEW";
inline constexpr char ProjectionName[] = "PROJECTION/NEW";
inline constexpr char IntersectName[] = "INTERSECT/NEW";
inline constexpr char FixAtName[] = "FIXAT/NEW";
// The record a position-yielding command offers: the position normalised, under a provisional name. Its
// coordinates are the ones logged, so the log and the fix input dialog show the same numbers.
FixRecord Provisional(const Vector& position, std::string_view name);

// Distance from fix to fix. first != 0 starts a new chain at fix first; first == 0 continues the chain,
// which is possible exactly when log.NextFixEnabled() (otherwise nothing happens). The chain's
// ellipsoidal parts are chosen when it starts (EllipticArc / GeodesicLine, both only with
// EllipticLatitude and a unit other than degrees); a part that fails on a leg (the geodesic of a fix to
// itself) is left out, without a message, for the rest of the chain. Enables "&Next Fix".
void DoFFDist(const TFixDB& fixes, WinLogDB& log, int first, int next);
// Distance from the great arc arcFrom-arcTo to fix, to the arc's full circle and to the arc itself,
// marked "-" (nearest point before the arc's start), "*" (on the arc) or "+" (beyond its end).
void DoAFDist(const TFixDB& fixes, WinLogDB& log, int arcFrom, int arcTo, int fix);
// Smallest distance between the arcs arc1From-arc1To and arc2From-arc2To.
void DoAADist(const TFixDB& fixes, WinLogDB& log, int arc1From, int arc1To, int arc2From, int arc2To);
// Midpoint of two fixes; offered as MIDPOINT/NEW.
void DoMidp(const TFixDB& fixes, WinLogDB& log, int first, int second);
// Initial azimuth from one fix to another on the sphere, and along the geodesic line when GeodesicLine
// is on (with EllipticLatitude and a unit other than degrees).
void DoAzim(const TFixDB& fixes, WinLogDB& log, int from, int to);
// The fix at distance (radians) and azimuth (radians) from fix from; offered as FIXAT/NEW.
void DoFixAt(const TFixDB& fixes, WinLogDB& log, int from, long double distance, long double azimuth);
// Foot point of fix on the circle of the arc arcFrom-arcTo, marked as for DoAFDist; offered as
// PROJECTION/NEW.
void DoProj(const TFixDB& fixes, WinLogDB& log, int arcFrom, int arcTo, int fix);
// Intersection of the circles of two arcs on the side of their middles, with one marker per arc;
// offered as INTERSECT/NEW.
void DoInters(const TFixDB& fixes, WinLogDB& log, int arc1From, int arc1To, int arc2From, int arc2To);

// Whether the ellipsoidal results may be computed: they are meaningful only with geodetic latitudes
// (EllipticLatitude) and a unit of length (not degrees).
bool EllipsoidalAllowed();

// "-", "*" or "+" for ArcPosition 0, 1 or 2.
char ArcMarker(int arcPosition);
