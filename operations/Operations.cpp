#include "operations/Operations.h"

#include <memory>

#include "coordtext/AngleText.h"
#include "coordtext/FixNames.h"
#include "geodesy/Coordinates.h"
#include "geodesy/Ellipsoid.h"
#include "geodesy/GreatArc.h"
#include "geodesy/GreatCircle.h"
#include "operations/RecordGeometry.h"
#include "settings/DisplaySettings.h"

DistanceChain Chain;
FixRecord NewFixTemplate;

FixRecord Provisional(const Vector& position, std::string_view name) {
    FixRecord record;
    SetFix(position, name, record);
    return record;
}

namespace {

constexpr unsigned UnitDegrees = 3;

} // namespace

bool EllipsoidalAllowed() {
    return DisplaySettings.EllipticLatitude && DistanceUnitCode() != UnitDegrees;
}

namespace {

std::string Name(const FixRecord& fix) {
    return DisplayName(fix);
}

std::string Coordinates(const FixRecord& fix) {
    return CoordText(fix, DisplaySettings.HighAccuracy);
}

// The two arcs of an arc-to-arc operation, read and built in operand order, with their "A-B" names.
struct TwoArcs {
    GreatArc Arc1, Arc2;
    std::string Names1, Names2;
};

TwoArcs ReadTwoArcs(const TFixDB& fixes, int arc1From, int arc1To, int arc2From, int arc2To) {
    const FixRecord a1 = fixes.Get(arc1From);
    const FixRecord b1 = fixes.Get(arc1To);
    const FixRecord a2 = fixes.Get(arc2From);
    const FixRecord b2 = fixes.Get(arc2To);
    return TwoArcs{BuildArc(a1.Position, b1.Position), BuildArc(a2.Position, b2.Position),
                   Name(a1) + "-" + Name(b1), Name(a2) + "-" + Name(b2)};
}

GeometryArc ArcOf(const GreatArc& arc, bool fullCircle) {
    return GeometryArc{arc.Start, arc.Finish, fullCircle};
}

// An arc with its circle, the foot point of fix on that circle and the perpendicular to it.
std::shared_ptr<const RecordGeometry> FootGeometry(const GreatArc& arc, const Vector& fix,
                                                   const Vector& foot) {
    return MakeGeometry([&](RecordGeometry& g) {
        g.Arcs.push_back(ArcOf(arc, true));
        g.Perpendiculars.push_back(GeometryArc{fix, foot});
        g.Results.push_back(foot);
    });
}

} // namespace

char ArcMarker(int arcPosition) {
    switch (arcPosition) {
    case NearStart:
        return '-';
    case OnArc:
        return '*';
    default:
        return '+';
    }
}

void DoFFDist(const TFixDB& fixes, WinLogDB& log, int first, int next) {
    const bool newChain = first != 0;
    if (!newChain && !log.NextFixEnabled())
        return;

    // The chain is worked on as a copy and replaced only together with the logged record, so a failed
    // leg leaves the chain as it was and the accumulators always hold the sums of the legs logged.
    DistanceChain chain = Chain;
    if (newChain) {
        chain.ChainLast = fixes.Get(first);
        chain.AccS = chain.AccE = chain.AccG = 0;
        chain.UseG = DisplaySettings.GeodesicLine && EllipsoidalAllowed();
        chain.UseE = DisplaySettings.EllipticArc && EllipsoidalAllowed();
        chain.Path = nullptr;
    }
    const FixRecord n = fixes.Get(next);
    const Vector& from = chain.ChainLast.Position;

    std::string result;
    bool partLost = false;
    // An ellipsoidal part that fails (the geodesic of a fix to itself or between the two poles)
    // is dropped for the rest of the chain, without a message.
    const auto addPart = [&](bool& use, long double& acc, const char* label, auto distance) {
        if (!use)
            return;
        try {
            const long double sum = acc + distance(from, n.Position);
            result += label + FormatDistance(sum, false);
            acc = sum;
        } catch (...) {
            use = false;
            partLost = true;
        }
    };
    addPart(chain.UseE, chain.AccE, "  (E) ", EllipticArcDistance);
    addPart(chain.UseG, chain.AccG, "  (G) ", GeodesicDistance);
    chain.AccS += ArcDistance(from, n.Position); // antipodal fixes end the operation here
    result += "  (S) " + FormatDistance(chain.AccS, false);
    const unsigned unit = DistanceUnitCode();
    if (unit != UnitDegrees)
        result += " ";
    result += UnitName[static_cast<std::size_t>(unit)];

    // The legs so far and this one, a new geometry that the record and the chain share: the earlier
    // records keep theirs.
    chain.Path = MakeGeometry([&](RecordGeometry& g) {
        if (chain.Path)
            g = *chain.Path;
        g.Legs.push_back(GeometryArc{from, n.Position});
        if (chain.UseG)
            g.Geodesics.push_back(GeometryArc{from, n.Position});
    });

    if (partLost)
        log.SetNextFixEnabled(false);
    if (newChain)
        log.LogResult("Distance from " + Name(chain.ChainLast) + " to " + Name(n), "", result, chain.Path);
    else
        log.LogResult("Accumulated distance from " + chain.ChainFirst, "to " + Name(n), result, chain.Path);
    log.SetNextFixEnabled(true);

    if (newChain)
        chain.ChainFirst = Name(chain.ChainLast).substr(0, FixNameLength);
    chain.ChainLast = n;
    Chain = std::move(chain);
}

void DoAFDist(const TFixDB& fixes, WinLogDB& log, int arcFrom, int arcTo, int fix) {
    const FixRecord a = fixes.Get(arcFrom);
    const FixRecord b = fixes.Get(arcTo);
    const FixRecord f = fixes.Get(fix);
    const GreatArc arc = BuildArc(a.Position, b.Position);
    const Vector foot = FootPoint(f.Position, arc);
    const long double toCircle = ArcDistance(foot, f.Position);
    const int place = ArcPosition(foot, arc);
    long double toArc = toCircle;
    if (place == NearStart)
        toArc = ArcDistance(a.Position, f.Position);
    else if (place == NearFinish)
        toArc = ArcDistance(b.Position, f.Position);
    log.LogResult("Distance from " + Name(a) + "-" + Name(b), " to " + Name(f),
                  "Distance (Circ) " + FormatDistance(toCircle, false) + " (Arc) " +
                      FormatDistance(toArc, true) + " " + ArcMarker(place),
                  FootGeometry(arc, f.Position, foot));
}

void DoAADist(const TFixDB& fixes, WinLogDB& log, int arc1From, int arc1To, int arc2From, int arc2To) {
    const TwoArcs arcs = ReadTwoArcs(fixes, arc1From, arc1To, arc2From, arc2To);
    const ClosestPoints closest = ArcToArcClosest(arcs.Arc1, arcs.Arc2);
    const auto geometry = MakeGeometry([&](RecordGeometry& g) {
        g.Arcs = {ArcOf(arcs.Arc1, false), ArcOf(arcs.Arc2, false)};
        g.Results = {closest.First, closest.Second};
        if (!(closest.First == closest.Second))
            g.Perpendiculars.push_back(GeometryArc{closest.First, closest.Second});
    });
    log.LogResult("Distance from " + arcs.Names1, "  to " + arcs.Names2,
                  FormatDistance(closest.Distance, true), geometry);
}

void DoMidp(const TFixDB& fixes, WinLogDB& log, int first, int second) {
    const FixRecord a = fixes.Get(first);
    const FixRecord b = fixes.Get(second);
    const FixRecord m = Provisional(Midpoint(a.Position, b.Position), MidpointName);
    const auto geometry = MakeGeometry([&](RecordGeometry& g) {
        g.Legs.push_back(GeometryArc{a.Position, b.Position});
        g.Results.push_back(m.Position);
    });
    log.LogResult("Midpoint from " + Name(a) + " to " + Name(b), "", Coordinates(m), geometry);
    NewFixTemplate = m;
}

void DoAzim(const TFixDB& fixes, WinLogDB& log, int from, int to) {
    const FixRecord a = fixes.Get(from);
    const FixRecord b = fixes.Get(to);
    const bool geodesic = DisplaySettings.GeodesicLine && EllipsoidalAllowed();
    // The azimuth on the sphere comes first: it refuses a fix with itself or its antipode with
    // "Same or opposing fixes", where the geodesic would fail with a bare arithmetic fault.
    const long double sphere = Azimuth(a.Position, b.Position);
    std::string result;
    if (geodesic)
        result = "(G) " + FormatAzimuth(GeodesicAzimuth(a.Position, b.Position)) + "  ";
    result += "(S) " + FormatAzimuth(sphere);
    const auto geometry = MakeGeometry([&](RecordGeometry& g) {
        g.Legs.push_back(GeometryArc{a.Position, b.Position});
        if (geodesic)
            g.Geodesics.push_back(GeometryArc{a.Position, b.Position});
        // The initial direction as a course along a quarter of the way; from a pole every course is
        // a meridian and none is drawn.
        if (!IsPole(a.Position))
            g.Direction = GeometryCourse{a.Position, sphere, ArcDistance(a.Position, b.Position) / 4};
    });
    log.LogResult("Azimuth from " + Name(a) + " to " + Name(b), "", result, geometry);
}

void DoFixAt(const TFixDB& fixes, WinLogDB& log, int from, long double distance, long double azimuth) {
    const FixRecord f = fixes.Get(from);
    const FixRecord q = Provisional(Destination(f.Position, distance, azimuth), FixAtName);
    log.LogResult("Fix at distance " + FormatDistance(distance, true),
                  "and azimuth " + FormatAzimuth(azimuth) + " from " + Name(f), Coordinates(q),
                  MakeGeometry([&](RecordGeometry& g) {
                      g.Course = GeometryCourse{f.Position, azimuth, distance};
                      g.Results.push_back(q.Position);
                  }));
    NewFixTemplate = q;
}

void DoProj(const TFixDB& fixes, WinLogDB& log, int arcFrom, int arcTo, int fix) {
    const FixRecord a = fixes.Get(arcFrom);
    const FixRecord b = fixes.Get(arcTo);
    const FixRecord f = fixes.Get(fix);
    const GreatArc arc = BuildArc(a.Position, b.Position);
    const FixRecord p = Provisional(FootPoint(f.Position, arc), ProjectionName);
    log.LogResult("Projection of " + Name(f), "on " + Name(a) + "-" + Name(b),
                  Coordinates(p) + " " + ArcMarker(ArcPosition(p.Position, arc)),
                  FootGeometry(arc, f.Position, p.Position));
    NewFixTemplate = p;
}

void DoInters(const TFixDB& fixes, WinLogDB& log, int arc1From, int arc1To, int arc2From, int arc2To) {
    const TwoArcs arcs = ReadTwoArcs(fixes, arc1From, arc1To, arc2From, arc2To);
    const FixRecord x = Provisional(ArcIntersection(arcs.Arc1, arcs.Arc2), IntersectName);
    log.LogResult("Intersection of " + arcs.Names1, "and " + arcs.Names2,
                  Coordinates(x) + " " + ArcMarker(ArcPosition(x.Position, arcs.Arc1)) +
                      ArcMarker(ArcPosition(x.Position, arcs.Arc2)),
                  MakeGeometry([&](RecordGeometry& g) {
                      g.Arcs = {ArcOf(arcs.Arc1, true), ArcOf(arcs.Arc2, true)};
                      g.Results.push_back(x.Position);
                  }));
    NewFixTemplate = x;
}
