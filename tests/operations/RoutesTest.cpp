// The route commands' core: the records of the rhumb line, the waypoints and the vertex, every line
// whole within the log's 48 characters in every setting; the waypoints' names; the last route; and
// refusals that change nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "coordtext/AngleText.h"
#include "coordtext/FixNames.h"
#include "feedback/Messages.h"
#include "fixdb/FixDB.h"
#include "geodesy/Constants.h"
#include "geodesy/Coordinates.h"
#include "geodesy/GreatCircle.h"
#include "geodesy/Rhumb.h"
#include "operations/Operations.h"
#include "operations/RecordGeometry.h"
#include "operations/Routes.h"
#include "settings/DisplaySettings.h"
#include "tests/operations/RecordingView.h"
#include "tests/support/CoreFixture.h"

// The expected numbers are plain spherical trigonometry on R = 6367.4357 km: along the equator a rhumb
// line and the great circle coincide (10 deg = 1111.327 km); the vertex of the circle through 45 N 0 and
// 45 N 90 E lies at 45 E, latitude atan(tan 45 / cos 45) = 54.7356 deg (54 44'08").

namespace {

constexpr long double Deg = Pi / 180;

// A text as the log keeps it: no blanks at either end, runs of blanks made one.
std::string Tidy(const std::string& text) {
    std::string out;
    for (char c : text)
        if (c != ' ' || (!out.empty() && out.back() != ' '))
            out += c;
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

class Routes : public LoggingTest {
protected:
    void SetUp() override {
        LoggingTest::SetUp();
        DisplaySettings.EllipticLatitude = false;
        Add("A/GRP", 0, 0);  // 1
        Add("B", 0, 10);     // 2
        Add("D", 0, 30);     // 3
        Add("F45", 45, 0);   // 4
        Add("G45", 45, 90);  // 5
        Add("ANTI", 0, 180); // 6
        Add("WP2", 5, 5);    // 7: no group, so it does not hold WP2/GC back
    }

    std::vector<std::string> Record(int n) const {
        return {log.GetLine(n, 1), log.GetLine(n, 2), log.GetLine(n, 3)};
    }
    std::vector<std::string> Last() const { return Record(log.Count()); }
    static std::vector<std::string> Names(const std::vector<FixRecord>& records) {
        std::vector<std::string> names;
        for (const FixRecord& r : records)
            names.push_back(r.Name);
        return names;
    }
    // Appends what a waypoints command returned, as the window does.
    void Append(const std::vector<FixRecord>& waypoints) {
        for (const FixRecord& w : waypoints)
            fixes.Add(w);
    }
};

TEST_F(Routes, RecordsOfEachCommand) {
    DoRhumb(fixes, log, 1, 3);
    EXPECT_EQ(Last(), (std::vector<std::string>{"Rhumb line A/GRP to D", "Course (S) 90.000\\",
                                                "(S) 3333.982 (GC) 3333.982 km"}));
    const auto& rhumb = *log.Geometry(log.Count());
    ASSERT_EQ(rhumb.Legs.size(), 1u);
    ASSERT_EQ(rhumb.Rhumbs.size(), 1u);
    EXPECT_EQ(rhumb.Rhumbs[0].Start, fixes.At(1).Position);
    EXPECT_EQ(rhumb.Rhumbs[0].Finish, fixes.At(3).Position);

    // Along a parallel: 90 deg of longitude at 45 N is 1.11072 rad; the great circle takes 60 deg.
    DoRhumb(fixes, log, 4, 5);
    EXPECT_EQ(Last(), (std::vector<std::string>{"Rhumb line F45 to G45", "Course (S) 90.000\\",
                                                "(S) 7072.443 (GC) 6667.963 km"}));

    DisplaySettings.ShowGroup = false;
    DisplaySettings.AzimuthFullCircle = true;
    DoRhumb(fixes, log, 3, 1);
    EXPECT_EQ(Last(), (std::vector<std::string>{"Rhumb line D to A", "Course (S) 270.000\\",
                                                "(S) 3333.982 (GC) 3333.982 km"}));
    DisplaySettings.AzimuthFullCircle = false;
    DisplaySettings.ShowGroup = true;

    DoVertex(fixes, log, 4, 5);
    EXPECT_EQ(Last(), (std::vector<std::string>{"Vertex of F45 to G45", "between the fixes",
                                                "54\\44'08\"N 45\\00'00\"E"}));
    EXPECT_EQ(NewFixTemplate.Name, VertexName);
    EXPECT_NEAR(double(Latitude(NewFixTemplate.Position) / Deg), 54.7356103, 1e-6);
    const auto& vertex = *log.Geometry(log.Count());
    ASSERT_TRUE(vertex.Vertex);
    EXPECT_EQ(*vertex.Vertex, NewFixTemplate.Position);
    EXPECT_EQ(vertex.Legs.size(), 1u);

    // Two fixes on one parallel have the vertex halfway between them, whichever comes first.
    const int h = Add("H45", 45, 30);
    DoVertex(fixes, log, h, 5);
    EXPECT_EQ(log.GetLine(log.Count(), 2), "between the fixes");
    DoVertex(fixes, log, 5, h);
    EXPECT_EQ(log.GetLine(log.Count(), 2), "between the fixes");
    const int k = Add("K30", 30, 60);
    DoVertex(fixes, log, 5, k); // 45 N 90 E to 30 N 60 E: the vertex lies at 120 E, beyond the arc
    EXPECT_EQ(log.GetLine(log.Count(), 2), "not between the fixes");
}

TEST_F(Routes, WaypointsRecordTheRouteThenItsVertex) {
    const int before = log.Count();
    // Every 10 deg of arc along the equator: two waypoints between A and D.
    const auto added = DoWaypoints(fixes, log, 1, 3, RouteSpacing{10 * Deg, false});
    ASSERT_EQ(log.Count(), before + 2);
    EXPECT_EQ(Record(before + 1),
              (std::vector<std::string>{"Great circle A/GRP to D", "2 waypoints, course 90.000\\ to 90.000\\",
                                        "(S) 3333.982 (GC) 3333.982 km"}));
    // An equatorial circle has its vertex everywhere: the route's start.
    EXPECT_EQ(Record(before + 2), (std::vector<std::string>{"Vertex of A/GRP to D", "between the fixes",
                                                            "0\\00'00\"N 0\\00'00\"E"}));
    EXPECT_EQ(Names(added), (std::vector<std::string>{"WP1/GC", "WP2/GC"}));
    EXPECT_NEAR(double(Longitude(added[0].Position) / Deg), 10, 1e-9);
    EXPECT_NEAR(double(Longitude(added[1].Position) / Deg), 20, 1e-9);
    // The route does not offer a new fix: its points are added.
    EXPECT_EQ(NewFixTemplate.Name, "");

    // Both records carry the route: the arc, its points, the legs and the vertex.
    EXPECT_EQ(log.Geometry(before + 1), log.Geometry(before + 2));
    const RecordGeometry& g = *log.Geometry(before + 1);
    ASSERT_EQ(g.Waypoints.size(), 4u);
    EXPECT_EQ(g.Waypoints.front(), fixes.At(1).Position);
    EXPECT_EQ(g.Waypoints[1], added[0].Position);
    EXPECT_EQ(g.Waypoints.back(), fixes.At(3).Position);
    ASSERT_EQ(g.Rhumbs.size(), 3u);
    EXPECT_EQ(g.Rhumbs[1].Start, added[0].Position);
    EXPECT_EQ(g.Rhumbs[1].Finish, added[1].Position);
    EXPECT_EQ(g.Legs.size(), 1u);
    ASSERT_TRUE(g.Vertex);

    // By meridians every 30 deg from 45 N 0 to 45 N 90 E: 30 E and 60 E; one waypoint is singular.
    DoWaypoints(fixes, log, 4, 5, RouteSpacing{30 * Deg, true});
    EXPECT_EQ(log.GetLine(log.Count() - 1, 2).substr(0, 12), "2 waypoints,");
    DoWaypoints(fixes, log, 1, 3, RouteSpacing{20 * Deg, true});
    EXPECT_EQ(log.GetLine(log.Count() - 1, 2), "1 waypoint, course 90.000\\ to 90.000\\");
}

TEST_F(Routes, SpacingFromTheOperands) {
    DisplaySettings.DistanceUnit = 2; // nm
    Operands byDistance;
    byDistance.Distance = 60;
    const RouteSpacing d = SpacingOf(byDistance);
    EXPECT_FALSE(d.ByMeridians);
    EXPECT_DOUBLE_EQ(double(d.Step), double(DistanceInRadians(60)));
    Operands byStep;
    byStep.Distance = 60;
    byStep.Step = 15;
    const RouteSpacing s = SpacingOf(byStep);
    EXPECT_TRUE(s.ByMeridians);
    EXPECT_DOUBLE_EQ(double(s.Step), double(15 * Deg));
}

TEST_F(Routes, WaypointNamesSkipTakenNamesAndContinue) {
    Add("WP1/GC", 1, 1);
    Add("WP3/GC", 3, 3);
    EXPECT_EQ(WaypointNames(fixes, 3), (std::vector<std::string>{"WP2/GC", "WP4/GC", "WP5/GC"}));
    EXPECT_EQ(WaypointNames(fixes, 0), std::vector<std::string>{});

    // 10 deg steps from A to D: two waypoints, then a second route continues after them.
    const auto first = DoWaypoints(fixes, log, 1, 3, RouteSpacing{10 * Deg, false});
    EXPECT_EQ(Names(first), (std::vector<std::string>{"WP2/GC", "WP4/GC"}));
    Append(first);
    const auto second = DoWaypoints(fixes, log, 4, 5, RouteSpacing{30 * Deg, true});
    EXPECT_EQ(Names(second), (std::vector<std::string>{"WP5/GC", "WP6/GC"}));
    Append(second);
    // No name is in the store twice.
    for (int i = 1; i <= fixes.Count(); ++i)
        EXPECT_EQ(fixes.IndexOfName(fixes.At(i).Name), i) << fixes.At(i).Name;
}

TEST_F(Routes, TheLastRouteIsKeptAndReplaced) {
    EXPECT_TRUE(LastRoute.empty());
    DoRhumb(fixes, log, 1, 3);
    DoVertex(fixes, log, 4, 5);
    EXPECT_TRUE(LastRoute.empty()) << "only waypoints make a route";

    const auto first = DoWaypoints(fixes, log, 1, 3, RouteSpacing{10 * Deg, false});
    ASSERT_EQ(LastRoute.size(), 4u);
    EXPECT_EQ(LastRoute.front(), fixes.At(1));
    EXPECT_EQ(LastRoute[1], first[0]);
    EXPECT_EQ(LastRoute[2], first[1]);
    EXPECT_EQ(LastRoute.back(), fixes.At(3));
    Append(first);

    // A route with no point between its fixes still replaces it.
    DoWaypoints(fixes, log, 5, 4, RouteSpacing{100 * Deg, false});
    EXPECT_EQ(Names(LastRoute), (std::vector<std::string>{"G45", "F45"}));
}

TEST_F(Routes, RefusalsChangeNothing) {
    DoWaypoints(fixes, log, 1, 3, RouteSpacing{10 * Deg, false});
    log.LogResult("before", "", "kept");
    NewFixTemplate = fixes.At(2);
    const std::vector<FixRecord> route = LastRoute;
    const FixRecord offered = NewFixTemplate;
    const int count = log.Count();
    const int stored = fixes.Count();
    const auto refused = [&](auto run, int16_t message) {
        view.Events.clear();
        try {
            run();
            ADD_FAILURE() << "not refused";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), message);
        }
        EXPECT_EQ(log.Count(), count);
        EXPECT_EQ(log.GetLine(count, 3), "kept");
        EXPECT_EQ(view.Line1, "before");
        EXPECT_EQ(NewFixTemplate, offered);
        EXPECT_EQ(LastRoute, route);
        EXPECT_EQ(fixes.Count(), stored);
        EXPECT_TRUE(view.Events.empty()) << "nothing played or shown";
    };
    const auto waypoints = [&](int a, int b, RouteSpacing s) {
        return [=, this] { DoWaypoints(fixes, log, a, b, s); };
    };
    refused(waypoints(1, 3, {0, false}), msgIllegalSpacing);
    refused(waypoints(1, 3, {-1, false}), msgIllegalSpacing);
    refused(waypoints(1, 3, {1e-6L, false}), msgIllegalSpacing); // far more than 10000 points
    refused(waypoints(1, 3, {0, true}), msgIllegalMeridianStep);
    refused(waypoints(1, 3, {-10 * Deg, true}), msgIllegalMeridianStep);
    refused(waypoints(1, 6, {10 * Deg, false}), msgSameOrOpposing);
    refused(waypoints(2, 2, {10 * Deg, false}), msgSameOrOpposing);
    refused([&] { DoVertex(fixes, log, 1, 6); }, msgSameOrOpposing);
    refused([&] { DoVertex(fixes, log, 2, 2); }, msgSameOrOpposing);

    // A position outside the store.
    EXPECT_ANY_THROW(DoRhumb(fixes, log, 1, 99));
    EXPECT_ANY_THROW(DoWaypoints(fixes, log, 99, 1, RouteSpacing{10 * Deg, false}));
    EXPECT_EQ(log.Count(), count);
    EXPECT_EQ(LastRoute, route);
}

TEST_F(Routes, RhumbLinesNeverRefuse) {
    // Antipodal fixes: half the circle, and no one great arc to draw.
    DoRhumb(fixes, log, 1, 6);
    EXPECT_EQ(Last(), (std::vector<std::string>{"Rhumb line A/GRP to ANTI", "Course (S) 90.000\\",
                                                "(S) 20003.889 (GC) 20003.889 km"}));
    EXPECT_TRUE(log.Geometry(log.Count())->Legs.empty());
    EXPECT_EQ(log.Geometry(log.Count())->Rhumbs.size(), 1u);
    DoRhumb(fixes, log, 2, 2);
    EXPECT_EQ(Last()[2], "(S) 0.000 (GC) 0.000 km");
}

// The worst case: names of 15 characters, every unit, angle format, accuracy and azimuth range, with and
// without the ellipsoid, on routes with long lengths, negative courses and thousands of waypoints.
TEST_F(Routes, EveryLineIsWholeWithinTheLog) {
    struct Pair {
        long double lat1, lon1, lat2, lon2;
    };
    const Pair pairs[] = {
        {60, 90, -60, -89.999L},                        // a long rhumb line; courses near -180
        {-10.123456L, 179.999L, 10.987654L, -179.999L}, // across the date line
        {80.5L, -170, -75.25L, 10.5L},
        {-0.000001L, -0.000001L, 89.5L, -0.5L},
    };
    struct Tail {
        int line;
        std::string text;
    };
    for (unsigned unit = 0; unit < 4; ++unit)
        for (unsigned format = 0; format < 4; ++format)
            for (int flags = 0; flags < 8; ++flags) {
                ResetDisplaySettings();
                DisplaySettings.DistanceUnit = uint8_t(unit);
                DisplaySettings.AngleFormat = uint8_t(format);
                DisplaySettings.HighAccuracy = flags & 1;
                DisplaySettings.AzimuthFullCircle = flags & 2;
                DisplaySettings.EllipticLatitude = flags & 4;
                DisplaySettings.EllipticArc = flags & 4;
                DisplaySettings.GeodesicLine = flags & 4;
                DisplaySettings.ShowGroup = true;
                const std::string unitText = unit == 3 ? "\\" : " " + std::string(UnitName[unit]);
                const bool ellipsoid = (flags & 4) && unit != 3;
                const std::string where = "unit " + std::to_string(unit) + " format " +
                                          std::to_string(format) + " flags " + std::to_string(flags);
                for (const Pair& p : pairs) {
                    TFixDB store;
                    FixRecord a, b;
                    SetFix(VectorFromGeocentric(p.lat1 * Deg, p.lon1 * Deg), "ABCDEFGHIJKL/XY", a);
                    SetFix(VectorFromGeocentric(p.lat2 * Deg, p.lon2 * Deg), "MNOPQRSTUVWX/YZ", b);
                    store.Add(a);
                    store.Add(b);
                    const auto check = [&](int n, const std::vector<std::string>& starts,
                                           const std::vector<std::string>& ends) {
                        for (int k = 0; k < 3; ++k) {
                            const std::string& line = log.GetLine(n, k + 1);
                            SCOPED_TRACE(where + ": " + line);
                            EXPECT_LE(line.size(), LogLineLength);
                            EXPECT_EQ(line.substr(0, starts[k].size()), starts[k]);
                            ASSERT_GE(line.size(), ends[k].size());
                            EXPECT_EQ(line.substr(line.size() - ends[k].size()), ends[k]);
                        }
                    };
                    DoRhumb(store, log, 1, 2);
                    check(log.Count(),
                          {"Rhumb line ABCDEFGHIJKL/XY", ellipsoid ? "Course (E) " : "Course (S) ",
                           ellipsoid ? "(E) " : "(S) "},
                          {" to MNOPQRSTUVWX/YZ", "\\", unitText});
                    // The arc cut into some 1500 legs: four digits of waypoints.
                    const auto added = DoWaypoints(
                        store, log, 1, 2, RouteSpacing{ArcDistance(a.Position, b.Position) / 1500, false});
                    ASSERT_GE(added.size(), 1000u);
                    check(log.Count() - 1,
                          {"Great circle ABCDEFGHIJKL/XY",
                           std::to_string(added.size()) + " waypoints, course ", ellipsoid ? "(E) " : "(S) "},
                          {" to MNOPQRSTUVWX/YZ", "\\", unitText});
                    // The route's vertex, logged as the Vertex command logs it.
                    ASSERT_TRUE(log.Geometry(log.Count())->Vertex);
                    FixRecord top;
                    SetFix(*log.Geometry(log.Count())->Vertex, VertexName, top);
                    check(log.Count(), {"Vertex of ABCDEFGHIJKL/XY", "", ""},
                          {" to MNOPQRSTUVWX/YZ", "the fixes", Tidy(CoordText(top, flags & 1))});
                    DoVertex(store, log, 2, 1);
                    check(log.Count(), {"Vertex of MNOPQRSTUVWX/YZ", "", ""},
                          {" to ABCDEFGHIJKL/XY", "the fixes", Tidy(CoordText(NewFixTemplate, flags & 1))});
                }
            }
}

} // namespace
