// The geometry each operation logs beside its record for the map, and how the log keeps it: records made
// from their texts alone have none, and a geometry stays with its record when records move.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "coordtext/FixNames.h"
#include "feedback/Cues.h"
#include "feedback/Exceptions.h"
#include "feedback/Messages.h"
#include "fixdb/FixDB.h"
#include "geodesy/Constants.h"
#include "geodesy/Coordinates.h"
#include "geodesy/GreatCircle.h"
#include "operations/Operations.h"
#include "operations/RecordGeometry.h"
#include "settings/DisplaySettings.h"
#include "tests/operations/RecordingView.h"
#include "tests/support/CoreFixture.h"

namespace {

// Radians per degree: the fixtures and expectations are written in degrees, the engine's vectors
// and operations take radians, so 90 * Deg stands for a right angle.
constexpr long double Deg = Pi / 180;

// Builds the unit vector from geocentric degrees, north and east positive, so (0, -170) lies on
// the equator at 170 W.
Vector At(long double lat, long double lon) {
    return VectorFromGeocentric(lat * Deg, lon * Deg);
}

// Positions compare to well below a metre: the results come from the engine's rounded arithmetic.
::testing::AssertionResult Near(const Vector& a, const Vector& b) {
    // The gap is an angle in radians. On a sphere of about 6367 km radius the limit of 1e-9 comes
    // to some 6 mm. A NaN fails the comparison and so counts as apart.
    const long double d = ArcDistance(a, b);
    if (d < 1e-9L)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "apart by " << static_cast<double>(d / Deg) << " deg";
}

// What a record's geometry holds, with the fixes named by their latitude and longitude.
struct Expected {
    // Empty defaults let a case name only the parts it expects. A list left out must be empty in
    // the record as well, except fullCircles, where leaving it out means the flags go unchecked.
    std::vector<std::pair<Vector, Vector>> legs = {}, geodesics = {}, arcs = {}, perpendiculars = {};
    std::vector<bool> fullCircles = {};
    std::vector<Vector> results = {};
    // These two say only whether the part is present; its values are compared in
    // CoursesKeepTheirAzimuthAndDistance.
    bool direction = false, course = false;
};

// A null geometry ends the comparison at once, since everything below reads through the pointer.
void ExpectGeometry(const RecordGeometry* g, const Expected& e) {
    ASSERT_NE(g, nullptr);
    // A fatal assertion inside the lambda leaves only the lambda, so a wrong number of legs still
    // lets the other lists be compared and reported.
    const auto expectArcs = [](const std::vector<GeometryArc>& got,
                               const std::vector<std::pair<Vector, Vector>>& want, const char* what) {
        // Equal sizes are a precondition of the loop, which indexes both lists with the same i.
        // Order and direction count too: an arc logged from finish to start does not match.
        ASSERT_EQ(got.size(), want.size()) << what;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_TRUE(Near(got[i].Start, want[i].first)) << what << " " << i << " start";
            EXPECT_TRUE(Near(got[i].Finish, want[i].second)) << what << " " << i << " finish";
        }
    };
    expectArcs(g->Legs, e.legs, "legs");
    expectArcs(g->Geodesics, e.geodesics, "geodesics");
    expectArcs(g->Arcs, e.arcs, "arcs");
    expectArcs(g->Perpendiculars, e.perpendiculars, "perpendiculars");
    // The second bound is needed because a mismatch in the number of arcs was reported above
    // without ending this function.
    for (std::size_t i = 0; i < e.fullCircles.size() && i < g->Arcs.size(); ++i)
        EXPECT_EQ(g->Arcs[i].FullCircle, e.fullCircles[i]) << "arc " << i;
    // Fatal here, so that the loop below cannot read past the recorded results.
    ASSERT_EQ(g->Results.size(), e.results.size());
    for (std::size_t i = 0; i < e.results.size(); ++i)
        EXPECT_TRUE(Near(g->Results[i], e.results[i])) << "result " << i;
    EXPECT_EQ(g->Direction.has_value(), e.direction);
    EXPECT_EQ(g->Course.has_value(), e.course);
}

// Positions in the fix store, which count from 1 and must follow the order of the list in SetUp.
// Zero is no fix: as the first argument of DoFFDist it continues the chain from its last fix.
enum Fix : int { A = 1, B, C, D, P, Q, M1, NP, OPP, OPP20, W150 };

class Geometry : public LoggingTest {
protected:
    void SetUp() override {
        LoggingTest::SetUp();
        // The table test switches this on for its geodesic cases; the other tests run with it off.
        DisplaySettings.EllipticLatitude = false;
        for (const auto& [name, lat, lon] :
             std::vector<std::tuple<const char*, long double, long double>>{{"A", 0, 0},
                                                                            {"B", 0, 10},
                                                                            {"C", 0, 20},
                                                                            {"D", 0, 30},
                                                                            {"P", 10, 10},
                                                                            {"Q", 10, 30},
                                                                            {"M1", -10, 10},
                                                                            {"NP", 90, 0},
                                                                            {"OPP", 0, -170},
                                                                            {"OPP20", 20, -170},
                                                                            {"W150", 0, -150}}) {
            FixRecord r;
            SetFix(At(lat, lon), name, r);
            fixes.Add(r);
        }
    }
};

TEST_F(Geometry, EachOperationLogsWhatItComputed) {
    // Each vector is the position of the fix with the same letter in upper case. P and M1 lie on
    // the meridian of 10 E, so b is at once the foot of P on A-C, the crossing of M1-P with A-C,
    // and the middle of A-C.
    const Vector a = At(0, 0), b = At(0, 10), c = At(0, 20), d = At(0, 30), p = At(10, 10), q = At(10, 30),
                 m1 = At(-10, 10);
    struct Case {
        const char* name;
        bool geodesic;
        std::function<void(const TFixDB&, WinLogDB&)> run;
        Expected expected;
    };
    // For the opposite ends the expected points follow from the end distances: A to W150 is 150
    // degrees, B to W150 160, A to OPP 170 and B to OPP 180, so A and W150 are nearest. With
    // OPP20, A is about 157.7 degrees away and B 160, so A wins again.
    const Case cases[] = {
        {"fix to fix: one leg", false, [](auto& f, auto& l) { DoFFDist(f, l, A, B); }, {.legs = {{a, b}}}},
        {"fix to fix with (G): the geodesic beside the leg",
         true,
         [](auto& f, auto& l) { DoFFDist(f, l, A, B); },
         {.legs = {{a, b}}, .geodesics = {{a, b}}}},
        {"a chain: every leg from the first fix",
         true,
         [](auto& f, auto& l) {
             // Only the last record is compared, and it must carry all three legs: the calls with
             // 0 start at B and then at C, where the leg before ended.
             DoFFDist(f, l, A, B);
             DoFFDist(f, l, 0, C);
             DoFFDist(f, l, 0, P);
         },
         {.legs = {{a, b}, {b, c}, {c, p}}, .geodesics = {{a, b}, {b, c}, {c, p}}}},
        {"a fix to itself loses (G) for the rest of the chain",
         true,
         [](auto& f, auto& l) {
             // The leg of no length stays in the list as {a, a}, while the geodesics must be
             // empty, even for A to B, which has one of its own.
             DoFFDist(f, l, A, A);
             DoFFDist(f, l, 0, B);
         },
         {.legs = {{a, a}, {a, b}}}},
        {"arc to fix: the arc and its circle, the foot point and the perpendicular",
         false,
         [](auto& f, auto& l) { DoAFDist(f, l, A, C, P); },
         {.arcs = {{a, c}}, .perpendiculars = {{p, b}}, .fullCircles = {true}, .results = {b}}},
        {"arc to arc apart: the nearest ends",
         false,
         [](auto& f, auto& l) { DoAADist(f, l, A, B, C, D); },
         {.arcs = {{a, b}, {c, d}},
          .perpendiculars = {{b, c}},
          .fullCircles = {false, false},
          .results = {b, c}}},
        {"arc to arc crossing: the crossing twice",
         false,
         [](auto& f, auto& l) { DoAADist(f, l, A, C, M1, P); },
         {.arcs = {{a, c}, {m1, p}}, .results = {b, b}}},
        {"arc to arc on one circle, overlapping",
         false,
         [](auto& f, auto& l) { DoAADist(f, l, A, C, B, D); },
         {.arcs = {{a, c}, {b, d}}, .results = {b, b}}},
        {"arc to arc: an end and its foot point on the other arc",
         false,
         [](auto& f, auto& l) { DoAADist(f, l, A, C, P, Q); },
         {.arcs = {{a, c}, {p, q}}, .perpendiculars = {{b, p}}, .results = {b, p}}},
        // An end of one arc opposite an end of the other counts as half a circle away, as the distance
        // does, so the nearest points are still found.
        {"arc to arc, crossing circles, an end opposite an end",
         false,
         [](auto& f, auto& l) { DoAADist(f, l, A, B, OPP, OPP20); },
         {.arcs = {{a, b}, {At(0, -170), At(20, -170)}},
          .perpendiculars = {{a, At(20, -170)}},
          .results = {a, At(20, -170)}}},
        {"arc to arc on one circle, an end opposite an end",
         false,
         [](auto& f, auto& l) { DoAADist(f, l, A, B, OPP, W150); },
         {.arcs = {{a, b}, {At(0, -170), At(0, -150)}},
          .perpendiculars = {{a, At(0, -150)}},
          .results = {a, At(0, -150)}}},
        {"midpoint: the leg and its middle",
         false,
         [](auto& f, auto& l) { DoMidp(f, l, A, C); },
         {.legs = {{a, c}}, .results = {b}}},
        {"azimuth: the leg and its initial direction",
         false,
         [](auto& f, auto& l) { DoAzim(f, l, A, C); },
         {.legs = {{a, c}}, .direction = true}},
        {"azimuth from the pole: no direction to draw",
         false,
         [](auto& f, auto& l) { DoAzim(f, l, NP, A); },
         {.legs = {{At(90, 0), a}}}},
        {"fix at distance: the course and the fix",
         false,
         [](auto& f, auto& l) { DoFixAt(f, l, A, 20 * Deg, 90 * Deg); },
         {.results = {c}, .course = true}},
        {"projection: as arc to fix",
         false,
         [](auto& f, auto& l) { DoProj(f, l, A, C, Q); },
         {.arcs = {{a, c}}, .perpendiculars = {{q, d}}, .fullCircles = {true}, .results = {d}}},
        {"intersection: both arcs with their circles and the point",
         false,
         [](auto& f, auto& l) { DoInters(f, l, A, C, M1, P); },
         {.arcs = {{a, c}, {m1, p}}, .fullCircles = {true, true}, .results = {b}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // Both options follow the case's flag, so neither carries over from the case before.
        DisplaySettings.EllipticLatitude = k.geodesic;
        DisplaySettings.GeodesicLine = k.geodesic;
        // The chain is global and outlives a case; resetting it keeps legs of an earlier case out
        // of the next.
        Chain = DistanceChain{};
        // With an empty log, a case that logs nothing asks for record 0 and gets a ListIndexError,
        // instead of passing on an older record.
        log.Clear();
        k.run(fixes, log);
        ExpectGeometry(log.Geometry(log.Count()).get(), k.expected);
    }
}

TEST_F(Geometry, CoursesKeepTheirAzimuthAndDistance) {
    DoFixAt(fixes, log, P, 200 * Deg, -30 * Deg);
    // The raw pointer owns nothing; it relies on the log still holding record 1 while it is read.
    const RecordGeometry* g = log.Geometry(1).get();
    ASSERT_TRUE(g && g->Course);
    EXPECT_TRUE(Near(g->Course->From, At(10, 10)));
    // Compared exactly: azimuth and distance must be stored as passed in, not worked out again
    // from the resulting fix.
    EXPECT_EQ(g->Course->Azimuth, -30 * Deg);
    EXPECT_EQ(g->Course->Distance, 200 * Deg) << "more than half the world, as asked";
    DoAzim(fixes, log, A, B);
    g = log.Geometry(2).get();
    ASSERT_TRUE(g && g->Direction);
    // Due east along the equator gives 90 degrees. EXPECT_NEAR works in double, hence the casts.
    EXPECT_NEAR(static_cast<double>(g->Direction->Azimuth), static_cast<double>(90 * Deg), 1e-15);
    // The stored length is 2.5 degrees although the leg from A to B measures 10.
    EXPECT_NEAR(static_cast<double>(g->Direction->Distance), static_cast<double>(2.5L * Deg), 1e-12);
}

TEST_F(Geometry, EarlierRecordsOfAChainKeepTheirOwnLegs) {
    DoFFDist(fixes, log, A, B);
    DoFFDist(fixes, log, 0, C);
    ASSERT_EQ(log.Count(), 2);
    // Read after the second leg was added: record 1 must hold its own list, not share the one that
    // grows with the chain.
    EXPECT_EQ(log.Geometry(1)->Legs.size(), 1u);
    EXPECT_EQ(log.Geometry(2)->Legs.size(), 2u);
    // A new chain starts from nothing.
    DoFFDist(fixes, log, C, D);
    // C is where the chain ended, yet naming it instead of passing 0 starts a new chain, so there
    // is one leg and not three.
    EXPECT_EQ(log.Geometry(3)->Legs.size(), 1u);
}

TEST_F(Geometry, AFailedOperationLeavesTheChainsLegsAsTheyWere) {
    FixRecord anti;
    SetFix(At(0, 180), "ANTI", anti);
    fixes.Add(anti);
    DoFFDist(fixes, log, A, B);
    DoFFDist(fixes, log, 0, A);
    // ANTI was added last, so the store's count is its position.
    EXPECT_THROW(DoFFDist(fixes, log, 0, fixes.Count()), Error); // from A to its antipode
    DoFFDist(fixes, log, 0, C);
    // The legs are A-B, B-A and A-C. A failed leg left in the list would make four.
    EXPECT_EQ(log.Geometry(log.Count())->Legs.size(), 3u);
}

// A view that notes, each time it is told to paint, whether the record shown has its geometry.
class GeometryWatchingView : public RecordingView {
public:
    // Keeps a reference, so the log must outlive the view.
    explicit GeometryWatchingView(const WinLogDB& log) : log_(log) {}
    void ShowLogRecord(const std::string& line1, const std::string& line2, const std::string& line3,
                       const std::string& lineText) override {
        RecordingView::ShowLogRecord(line1, line2, line3, lineText);
        // The line number is tested first because Geometry raises ListIndexError for 0.
        Shown.push_back(log_.CurLine() > 0 && log_.Geometry(log_.CurLine()) != nullptr);
    }
    std::vector<bool> Shown;

private:
    const WinLogDB& log_;
};

TEST_F(Geometry, TheLogKeepsGeometryWithItsRecord) {
    GeometryWatchingView watcher(log);
    log.SetView(&watcher);
    // Forgets any paint caused by attaching the view, so that the next check sees those of DoMidp
    // alone.
    watcher.Shown.clear();
    // Every paint of a new record sees its geometry: the map is never told the record has none.
    DoMidp(fixes, log, A, C);
    // A new record is painted twice, and its geometry must be in place before the first of the
    // two.
    EXPECT_EQ(watcher.Shown, (std::vector<bool>{true, true}));
    // A record restored from its texts has none, and the map shows the fixes only.
    log.Add("Midpoint from A to C", "", "0\\00'00\" N 10\\00'00\" E");
    EXPECT_FALSE(watcher.Shown.back());
    EXPECT_EQ(log.Geometry(2), nullptr);
    // Deleting record 1 moves the others down with their geometry.
    DoMidp(fixes, log, B, D);
    log.Delete(1);
    EXPECT_EQ(log.Geometry(1), nullptr);
    ASSERT_NE(log.Geometry(2), nullptr);
    // The former record 3, the midpoint of B at 10 E and D at 30 E, is now record 2.
    EXPECT_TRUE(Near(log.Geometry(2)->Results[0], At(0, 20)));
    // A full log drops its oldest record and its geometry with it.
    log.Clear();
    // Even rounds use D and odd ones C, so neighbouring records differ: record 1 has its midpoint
    // at 15 E, record 2 at 10 E. That shows below which record was dropped.
    for (int i = 0; i < LogCapacity; ++i)
        DoMidp(fixes, log, A, i % 2 ? C : D);
    log.Add("from the status file", "", "");
    ASSERT_EQ(log.Count(), LogCapacity);
    EXPECT_EQ(log.Geometry(LogCapacity), nullptr);
    EXPECT_TRUE(Near(log.Geometry(1)->Results[0], At(0, 10))) << "former record 2, the midpoint of A and C";
    // Valid numbers run from 1 to the count; both neighbours of that range must throw.
    EXPECT_THROW(log.Geometry(0), ListIndexError);
    EXPECT_THROW(log.Geometry(LogCapacity + 1), ListIndexError);
    // The watcher is local to this test while the log belongs to the fixture, so the fixture's
    // view goes back before the watcher is destroyed.
    log.SetView(&view);
}

} // namespace
