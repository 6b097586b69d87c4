#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "coordtext/FixNames.h"
#include "coordtext/StringRoutines.h"
#include "feedback/Cues.h"
#include "feedback/Messages.h"
#include "fixdb/FixDB.h"
#include "geodesy/Constants.h"
#include "geodesy/Coordinates.h"
#include "geodesy/GreatCircle.h"
#include "operations/Operations.h"
#include "settings/DisplaySettings.h"
#include "tests/operations/RecordingView.h"
#include "tests/support/CoreFixture.h"

// The expected numbers were checked independently: the sphere's distances and azimuths with plain
// spherical trigonometry (R = 6367.4357 km), the geodesic lengths and azimuths against a reference
// geodesic solver on the same ellipsoid, and along the equator against a * longitude difference.

namespace {

constexpr long double Deg = Pi / 180;

// The fixture. Positions are given as geocentric latitude and longitude, so they do not depend on
// EllipticLatitude; the texts of the off-equator points are written with it off.
enum Fix : int {
    A = 1, // A/GRP at 0, 0
    B,     // 0, 10 E
    C,     // 0, 20 E
    D,     // 0, 30 E
    P,     // 10 N, 10 E: above the middle of A-C
    Q,     // 10 N, 30 E: beyond the end of A-C
    W,     // 10 S, 10 W: before the start of A-C
    Anti,  // 0, 180: antipodal to A
    M1,    // 10 S, 10 E: M1-P crosses A-C at B
    NP,    // the North Pole
    SPX,   // a hair from the South Pole: antipodal to NP within the tolerance, but with a geodesic
    NA,    // 0.5 N, 179.7 E: nearly antipodal to A, where Vincenty's iteration does not converge
    OPP,   // 0, 170 W: opposite B, the end of A-B
    F45,   // 45 N, 0
    S45,   // 44.9999 S, 179.9999 E: 2e-6 rad short of the antipode of F45
};

struct Settings {
    uint8_t unit = 0;
    uint8_t angleFormat = 2;
    bool high = true;
    bool ellipticLatitude = false;
    bool ellipticArc = false;
    bool geodesicLine = false;
    bool showGroup = true;
};
const Settings KmDmsHigh{};
const Settings NmDecimalLow{2, 0, false, false, false, false, false};
const Settings KmEllipsoid{0, 2, true, true, true, true, true};
const Settings KmGeodesic{0, 2, true, true, false, true, true};
const Settings DegreesEllipsoid{3, 2, true, true, true, true, true};

void Apply(const Settings& s) {
    ResetDisplaySettings();
    DisplaySettings.DistanceUnit = s.unit;
    DisplaySettings.AngleFormat = s.angleFormat;
    DisplaySettings.HighAccuracy = s.high;
    DisplaySettings.EllipticLatitude = s.ellipticLatitude;
    DisplaySettings.EllipticArc = s.ellipticArc;
    DisplaySettings.GeodesicLine = s.geodesicLine;
    DisplaySettings.ShowGroup = s.showGroup;
}

using Events = std::vector<std::string>;

class Operations : public LoggingTest {
protected:
    void SetUp() override {
        LoggingTest::SetUp();
        Add("A/GRP", 0, 0);
        Add("B", 0, 10);
        Add("C", 0, 20);
        Add("D", 0, 30);
        Add("P", 10, 10);
        Add("Q", 10, 30);
        Add("W", -10, -10);
        Add("ANTI", 0, 180);
        Add("M1", -10, 10);
        Add("NP", 90, 0);
        Add("SPX", -90 + 1e-5L, 0);
        Add("NA", 0.5L, 179.7L);
        Add("OPP", 0, -170);
        Add("F45", 45, 0);
        Add("S45", -44.9999L, 179.9999L);
        view.Events.clear();
    }

    // The newest record, as stored and as shown.
    void ExpectLogged(const std::string& l1, const std::string& l2, const std::string& l3) {
        ASSERT_GT(log.Count(), 0);
        const int n = log.Count();
        EXPECT_EQ(log.GetLine(n, 1), l1);
        EXPECT_EQ(log.GetLine(n, 2), l2);
        EXPECT_EQ(log.GetLine(n, 3), l3);
        EXPECT_EQ(view.Line1 + "|" + view.Line2 + "|" + view.Line3, l1 + "|" + l2 + "|" + l3);
        EXPECT_EQ(view.LineText, "Line " + std::to_string(n));
    }
};

TEST_F(Operations, EachOperationLogsItsThreeLines) {
    struct Case {
        const char* name;
        Settings settings;
        std::function<void(const TFixDB&, WinLogDB&)> run;
        std::string line1, line2, line3;
        const char* offered; // the provisional name of NewFixTemplate, or nullptr when it stays empty
    };
    const Case cases[] = {
        {"fix to fix, km", KmDmsHigh, [](auto& f, auto& l) { DoFFDist(f, l, A, B); },
         "Distance from A/GRP to B", "", "(S) 1111.327 km", nullptr},
        {"fix to fix, nm low, group hidden", NmDecimalLow, [](auto& f, auto& l) { DoFFDist(f, l, A, B); },
         "Distance from A to B", "", "(S) 600 nm", nullptr},
        {"fix to fix in degrees: no (E), no (G), mark without blank", DegreesEllipsoid,
         [](auto& f, auto& l) { DoFFDist(f, l, A, B); }, "Distance from A/GRP to B", "", "(S) 10.00000\\",
         nullptr},
        {"fix to fix 2e-6 rad short of the antipode", KmDmsHigh,
         [](auto& f, auto& l) { DoFFDist(f, l, F45, S45); }, "Distance from F45 to S45", "",
         "(S) 20003.876 km", nullptr},
        {"fix to fix nearly antipodal, geodesic on", KmGeodesic,
         [](auto& f, auto& l) { DoFFDist(f, l, A, NA); }, "Distance from A/GRP to NA", "",
         "(G) 19943.768 (S) 19939.088 km", nullptr},

        {"arc to fix, foot on the arc", KmDmsHigh, [](auto& f, auto& l) { DoAFDist(f, l, A, C, P); },
         "Distance from A/GRP-C", "to P", "Distance (Circ) 1111.327 (Arc) 1111.327 km *", nullptr},
        {"arc to fix, foot beyond the end", KmDmsHigh, [](auto& f, auto& l) { DoAFDist(f, l, A, C, Q); },
         "Distance from A/GRP-C", "to Q", "Distance (Circ) 1111.327 (Arc) 1567.643 km +", nullptr},
        {"arc to fix, foot before the start", KmDmsHigh, [](auto& f, auto& l) { DoAFDist(f, l, A, C, W); },
         "Distance from A/GRP-C", "to W", "Distance (Circ) 1111.327 (Arc) 1567.643 km -", nullptr},
        {"arc to fix, nm low", NmDecimalLow, [](auto& f, auto& l) { DoAFDist(f, l, A, C, Q); },
         "Distance from A-C", "to Q", "Distance (Circ) 600 (Arc) 846 nm +", nullptr},
        {"arc to fix opposite the arc's end", KmDmsHigh, [](auto& f, auto& l) { DoAFDist(f, l, A, B, OPP); },
         "Distance from A/GRP-B", "to OPP", "Distance (Circ) 0.000 (Arc) 18892.562 km -", nullptr},
        {"arc to fix in degrees", DegreesEllipsoid, [](auto& f, auto& l) { DoAFDist(f, l, A, C, Q); },
         "Distance from A/GRP-C", "to Q", "Distance (Circ) 10.00000 (Arc) 14.10604\\ +", nullptr},

        {"arc to arc, km", KmDmsHigh, [](auto& f, auto& l) { DoAADist(f, l, A, B, D, Q); },
         "Distance from A/GRP-B", "to D-Q", "2222.654 km", nullptr},
        {"arc to arc, ends opposite ends", KmDmsHigh,
         [](auto& f, auto& l) { DoAADist(f, l, A, B, OPP, Anti); }, "Distance from A/GRP-B", "to OPP-ANTI",
         "18892.562 km", nullptr},
        {"arc to arc, nm low", NmDecimalLow, [](auto& f, auto& l) { DoAADist(f, l, A, B, D, Q); },
         "Distance from A-B", "to D-Q", "1200 nm", nullptr},

        {"midpoint, DMS", KmDmsHigh, [](auto& f, auto& l) { DoMidp(f, l, A, C); }, "Midpoint from A/GRP to C",
         "", "0\\00'00\"N 10\\00'00\"E", MidpointName},
        {"midpoint, decimal low", NmDecimalLow, [](auto& f, auto& l) { DoMidp(f, l, A, C); },
         "Midpoint from A to C", "", "0.00\\N 10.00\\E", MidpointName},

        {"azimuth on the sphere", KmDmsHigh, [](auto& f, auto& l) { DoAzim(f, l, A, P); },
         "Azimuth from A/GRP to P", "", "(S) 44.561\\", nullptr},
        {"azimuth westwards, low", NmDecimalLow, [](auto& f, auto& l) { DoAzim(f, l, B, A); },
         "Azimuth from B to A", "", "(S) -90.0\\", nullptr},
        {"azimuth with the geodesic", KmGeodesic, [](auto& f, auto& l) { DoAzim(f, l, A, P); },
         "Azimuth from A/GRP to P", "", "(G) 44.559\\ (S) 44.561\\", nullptr},
        {"azimuth nearly antipodal, geodesic on", KmGeodesic, [](auto& f, auto& l) { DoAzim(f, l, A, NA); },
         "Azimuth from A/GRP to NA", "", "(G) 15.509\\ (S) 30.963\\", nullptr},
        {"azimuth in degrees: no geodesic", DegreesEllipsoid, [](auto& f, auto& l) { DoAzim(f, l, A, P); },
         "Azimuth from A/GRP to P", "", "(S) 44.561\\", nullptr},

        {"fix at distance and azimuth, km", KmDmsHigh,
         [](auto& f, auto& l) { DoFixAt(f, l, P, 5 * Deg, -45 * Deg); }, "Fix at distance 555.664 km",
         "and azimuth -45.000\\ from P", "13\\30'50\"N 6\\21'57\"E", FixAtName},
        {"fix at distance and azimuth, nm low", NmDecimalLow,
         [](auto& f, auto& l) { DoFixAt(f, l, P, 5 * Deg, -45 * Deg); }, "Fix at distance 300 nm",
         "and azimuth -45.0\\ from P", "13.51\\N 6.37\\E", FixAtName},

        {"projection on the arc", KmDmsHigh, [](auto& f, auto& l) { DoProj(f, l, A, C, P); },
         "Projection of P", "on A/GRP-C", "0\\00'00\"N 10\\00'00\"E *", ProjectionName},
        {"projection of a fix opposite the arc's end", KmDmsHigh,
         [](auto& f, auto& l) { DoProj(f, l, A, B, OPP); }, "Projection of OPP", "on A/GRP-B",
         "0\\00'00\"N 170\\00'00\"W -", ProjectionName},
        {"projection beyond the end, low", NmDecimalLow, [](auto& f, auto& l) { DoProj(f, l, A, C, Q); },
         "Projection of Q", "on A-C", "0.00\\N 30.00\\E +", ProjectionName},

        {"intersection on both arcs", KmDmsHigh, [](auto& f, auto& l) { DoInters(f, l, A, C, M1, P); },
         "Intersection of A/GRP-C", "and M1-P", "0\\00'00\"N 10\\00'00\"E **", IntersectName},
        {"intersection beyond the first arc, low", NmDecimalLow,
         [](auto& f, auto& l) { DoInters(f, l, A, B, D, Q); }, "Intersection of A-B", "and D-Q",
         "0.00\\N 30.00\\E +*", IntersectName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Apply(c.settings);
        ClearFixRecord(NewFixTemplate);
        view.Events.clear();
        const int before = log.Count();
        c.run(fixes, log);
        EXPECT_EQ(log.Count(), before + 1);
        ExpectLogged(c.line1, c.line2, c.line3);
        ASSERT_FALSE(view.Events.empty());
        EXPECT_EQ(view.Events.front(), "play tlc_don.wav");
        if (c.offered) {
            EXPECT_EQ(NewFixTemplate.Name, c.offered);
            EXPECT_TRUE(NewFixTemplate.Valid);
            // The template offers the very coordinates that were logged.
            std::string coords = CoordText(NewFixTemplate, DisplaySettings.HighAccuracy);
            NormalizeBlanks(coords, false);
            EXPECT_EQ(c.line3.substr(0, coords.size()), coords);
        } else {
            EXPECT_EQ(NewFixTemplate, FixRecord{});
        }
    }
}

// A fix 11 m from the pole of the arc's circle: its foot point is far from certain, its distance to the
// circle is not. The distance to the circle is 10001.9334954 km (89.9998999999993 deg) and to the
// nearer end A1 10001.9540122 km (90.0000846158 deg), worked out with 50 digits from the degrees as
// written; the foot point lies beyond A1. The circle's distance was shown as 10001.931 and 89.99988.
TEST_F(Operations, ArcToFixNearTheCirclesPoleShowsTheRightDigits) {
    Add("A1", 23.550133263798L, 17.630974116889L);
    Add("A2", -6.939005175007L, 28.128219353560L);
    Add("NEARPOLE", 18.143914171396L, 115.842631789374L);
    const int a1 = fixes.Count() - 2, a2 = fixes.Count() - 1, p = fixes.Count();
    const struct {
        const char* name;
        Settings settings;
        std::string line3;
    } cases[] = {
        {"km", KmDmsHigh, "Distance (Circ) 10001.933 (Arc) 10001.954 km -"},
        {"degrees", Settings{3, 2, true, false, false, false, true},
         "Distance (Circ) 89.99990 (Arc) 90.00008\\ -"},
    };
    for (const auto& c : cases) {
        Apply(c.settings);
        DoAFDist(fixes, log, a1, a2, p);
        ExpectLogged("Distance from A1-A2", "to NEARPOLE", c.line3);
    }
}

TEST_F(Operations, TemplateHoldsTheUnitVectorOfTheResult) {
    struct Case {
        const char* name;
        std::function<void(const TFixDB&, WinLogDB&)> run;
        const char* offered;
        long double lat, lon; // geocentric degrees
    };
    const Case cases[] = {
        {"midpoint", [](auto& f, auto& l) { DoMidp(f, l, A, C); }, MidpointName, 0, 10},
        {"projection", [](auto& f, auto& l) { DoProj(f, l, A, C, Q); }, ProjectionName, 0, 30},
        {"intersection", [](auto& f, auto& l) { DoInters(f, l, A, C, M1, P); }, IntersectName, 0, 10},
        {"fix at", [](auto& f, auto& l) { DoFixAt(f, l, A, 10 * Deg, 90 * Deg); }, FixAtName, 0, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run(fixes, log);
        EXPECT_EQ(NewFixTemplate.Name, c.offered);
        const Vector expected = VectorFromGeocentric(c.lat * Deg, c.lon * Deg);
        EXPECT_NEAR(NewFixTemplate.Position.x, expected.x, 1e-12);
        EXPECT_NEAR(NewFixTemplate.Position.y, expected.y, 1e-12);
        EXPECT_NEAR(NewFixTemplate.Position.z, expected.z, 1e-12);
    }
}

TEST_F(Operations, FailuresLogNothingAndKeepTheTemplate) {
    struct Case {
        const char* name;
        Settings settings;
        std::function<void(const TFixDB&, WinLogDB&)> run;
        int16_t* message;
    };
    const Case cases[] = {
        {"fix to antipodal fix", KmDmsHigh, [](auto& f, auto& l) { DoFFDist(f, l, A, Anti); },
         &msgSameOrOpposing},
        {"fix to antipodal fix, ellipsoid on", KmEllipsoid, [](auto& f, auto& l) { DoFFDist(f, l, A, Anti); },
         &msgSameOrOpposing},
        {"arc between antipodes", KmDmsHigh, [](auto& f, auto& l) { DoAFDist(f, l, A, Anti, P); },
         &msgSameOrOpposing},
        {"arc of one fix", KmDmsHigh, [](auto& f, auto& l) { DoAADist(f, l, A, B, C, C); },
         &msgSameOrOpposing},
        {"midpoint of antipodes", KmDmsHigh, [](auto& f, auto& l) { DoMidp(f, l, A, Anti); },
         &msgSameOrOpposing},
        {"azimuth to itself", KmDmsHigh, [](auto& f, auto& l) { DoAzim(f, l, A, A); }, &msgSameOrOpposing},
        // The geodesic would fail with an arithmetic fault; the sphere's message is the one shown.
        {"azimuth to itself, geodesic on", KmGeodesic, [](auto& f, auto& l) { DoAzim(f, l, A, A); },
         &msgSameOrOpposing},
        {"azimuth to antipode, geodesic on", KmGeodesic, [](auto& f, auto& l) { DoAzim(f, l, A, Anti); },
         &msgSameOrOpposing},
        {"fix at distance from a pole", KmDmsHigh, [](auto& f, auto& l) { DoFixAt(f, l, NP, 0.1L, 0.5L); },
         &msgPoles},
        {"projection on an antipodal arc", KmDmsHigh, [](auto& f, auto& l) { DoProj(f, l, Anti, A, P); },
         &msgSameOrOpposing},
        {"intersection of one circle", KmDmsHigh, [](auto& f, auto& l) { DoInters(f, l, A, B, C, D); },
         &msgSameOrOpposing},
    };
    DoMidp(fixes, log, A, C);
    const FixRecord offered = NewFixTemplate;
    ASSERT_EQ(offered.Name, MidpointName);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Apply(c.settings);
        view.Events.clear();
        try {
            c.run(fixes, log);
            ADD_FAILURE() << "no error";
        } catch (const Error& e) {
            EXPECT_EQ(e.Number(), *c.message);
        }
        EXPECT_EQ(log.Count(), 1);
        EXPECT_EQ(log.GetLine(1, 1), "Midpoint from A/GRP to C");
        EXPECT_TRUE(view.Events.empty()); // no cue, no repaint, "&Next Fix" untouched
        EXPECT_EQ(NewFixTemplate, offered);
    }
}

TEST_F(Operations, PositionOutsideTheStoreRaisesListIndex) {
    EXPECT_THROW(DoMidp(fixes, log, A, 99), ListIndexError);
    EXPECT_THROW(DoFFDist(fixes, log, 99, A), ListIndexError);
    EXPECT_EQ(log.Count(), 0);
    EXPECT_FALSE(log.NextFixEnabled());
}

TEST_F(Operations, ChainAccumulatesAllThreeDistances) {
    Apply(KmEllipsoid);
    DoFFDist(fixes, log, A, B);
    ExpectLogged("Distance from A/GRP to B", "", "(E) 1113.195 (G) 1113.195 (S) 1111.327 km");
    EXPECT_TRUE(view.NextFix);
    DoFFDist(fixes, log, 0, C);
    ExpectLogged("Accumulated distance from A/GRP", "to C", "(E) 2226.390 (G) 2226.390 (S) 2222.654 km");
    DoFFDist(fixes, log, 0, D);
    // Along the equator the elliptic great arc and the geodesic are both a * 30 degrees.
    ExpectLogged("Accumulated distance from A/GRP", "to D", "(E) 3339.585 (G) 3339.585 (S) 3333.982 km");
    EXPECT_EQ(log.Count(), 3);
    EXPECT_TRUE(log.NextFixEnabled());

    // A new chain starts from zero, off the equator too.
    DoFFDist(fixes, log, P, D);
    ExpectLogged("Distance from P to D", "", "(E) 2478.860 (G) 2478.860 (S) 2474.786 km");
}

// Nearly antipodal fixes keep Vincenty's iteration from converging; the geodesic part then comes from
// Karney's method and the chain goes on with it.
TEST_F(Operations, ChainKeepsTheGeodesicThroughNearlyAntipodalFixes) {
    Apply(KmGeodesic);
    DoFFDist(fixes, log, A, NA);
    ExpectLogged("Distance from A/GRP to NA", "", "(G) 19943.768 (S) 19939.088 km");
    EXPECT_EQ(view.Events, (Events{"play tlc_don.wav", "show Line 1", "show Line 1", "next on"}));
    DoFFDist(fixes, log, 0, B);
    ExpectLogged("Accumulated distance from A/GRP", "to B", "(G) 38833.266 (S) 38796.977 km");
    DoFFDist(fixes, log, 0, NA);
    ExpectLogged("Accumulated distance from A/GRP", "to NA", "(G) 57722.763 (S) 57654.866 km");
    EXPECT_TRUE(log.NextFixEnabled());
}

TEST_F(Operations, ChainKeepsWhatItTookAtItsStart) {
    Apply(KmDmsHigh);
    DoFFDist(fixes, log, A, B);
    // Options changed in between touch neither the chain's first name nor its parts; the accumulators
    // are angles, so a change of unit carries on.
    DisplaySettings.ShowGroup = false;
    DisplaySettings.EllipticLatitude = true;
    DisplaySettings.GeodesicLine = true;
    DisplaySettings.DistanceUnit = 2;
    DoFFDist(fixes, log, 0, C);
    ExpectLogged("Accumulated distance from A/GRP", "to C", "(S) 1200.137 nm");
}

TEST_F(Operations, FixToItselfDropsTheGeodesicForTheRestOfTheChain) {
    Apply(KmGeodesic);
    DoFFDist(fixes, log, A, A);
    ExpectLogged("Distance from A/GRP to A/GRP", "", "(S) 0.000 km");
    // "&Next Fix" goes off for the lost part and on again for the completed distance.
    EXPECT_EQ(view.Events, (Events{"next off", "play tlc_don.wav", "show Line 1", "show Line 1", "next on"}));
    DoFFDist(fixes, log, 0, B);
    ExpectLogged("Accumulated distance from A/GRP", "to B", "(S) 1111.327 km");

    // With both parts on, only the failing one goes.
    Apply(KmEllipsoid);
    DoFFDist(fixes, log, A, A);
    ExpectLogged("Distance from A/GRP to A/GRP", "", "(E) 0.000 (S) 0.000 km");
    DoFFDist(fixes, log, 0, B);
    ExpectLogged("Accumulated distance from A/GRP", "to B", "(E) 1113.195 (S) 1111.327 km");
}

TEST_F(Operations, FailedLegLeavesTheChainAsItWas) {
    Apply(KmGeodesic);
    DoFFDist(fixes, log, A, NP);
    ExpectLogged("Distance from A/GRP to NP", "", "(G) 10001.966 (S) 10001.945 km");
    // NP to SPX has a geodesic, but the sphere refuses the antipodes: the geodesic leg must not count.
    EXPECT_THROW(DoFFDist(fixes, log, 0, SPX), Error);
    EXPECT_TRUE(log.NextFixEnabled());
    DoFFDist(fixes, log, 0, A);
    ExpectLogged("Accumulated distance from A/GRP", "to A/GRP", "(G) 20003.931 (S) 20003.889 km");

    // A new chain that fails at its first leg does not replace the chain that was there.
    Apply(KmDmsHigh);
    DoFFDist(fixes, log, A, B);
    EXPECT_THROW(DoFFDist(fixes, log, Anti, A), Error);
    DoFFDist(fixes, log, 0, C);
    ExpectLogged("Accumulated distance from A/GRP", "to C", "(S) 2222.654 km");
}

TEST_F(Operations, ClearingTheLogEndsTheChain) {
    DoFFDist(fixes, log, A, B);
    ASSERT_TRUE(view.NextFix);
    log.Clear();
    EXPECT_FALSE(view.NextFix);
    view.Events.clear();
    DoFFDist(fixes, log, 0, C); // "&Next Fix" is off: nothing to continue
    EXPECT_EQ(log.Count(), 0);
    EXPECT_TRUE(view.Events.empty());
    DoFFDist(fixes, log, B, C);
    ExpectLogged("Distance from B to C", "", "(S) 1111.327 km");
    EXPECT_TRUE(view.NextFix);
}

} // namespace
