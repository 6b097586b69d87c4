// Paths on the sphere for the map: great arcs and circles, courses, the geodesic line, rhumb lines, the
// graticule, the coastline file and the paths of a record's geometry.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "geodesy/Constants.h"
#include "geodesy/Coordinates.h"
#include "geodesy/Ellipsoid.h"
#include "geodesy/GreatCircle.h"
#include "geodesy/Rhumb.h"
#include "map/Coastlines.h"
#include "map/GeometryPaths.h"
#include "map/SpherePaths.h"
#include "operations/Startup.h"
#include "tests/support/CoreFixture.h"

namespace {

constexpr double DPi = std::numbers::pi;
constexpr double Deg = DPi / 180;

// Takes degrees, latitude first, and converts them to radians. Point further down takes its
// longitude first, so the two are easy to confuse.
Direction At(double latDeg, double lonDeg) {
    return DirectionFromLatLon(latDeg * Deg, lonDeg * Deg);
}
// Takes the angle as atan2 of the cross product's length and the dot product. Both grow with the
// lengths of a and b, so the inputs need not be unit vectors. An arc cosine would lose small
// angles: the cosine of 1e-9 rounds to 1 and would read as no angle at all, which would make the
// 1e-12 tolerances below meaningless.
double Angle(const Direction& a, const Direction& b) {
    const Direction c{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    return std::atan2(std::sqrt(Dot(c, c)), Dot(a, b));
}
// Checks the two rules for sampled paths: no step longer than maxStep, and each point of unit
// length. An ASSERT here leaves only this helper, so the calling test goes on after a failure. An
// empty path passes, so a caller that cares about the number of points has to check it itself.
void ExpectSteps(const std::vector<Direction>& path, double maxStep) {
    // The factor 1 + 1e-9 absorbs rounding, since a sampler that divides a length evenly may
    // produce steps equal to the limit.
    for (std::size_t i = 1; i < path.size(); ++i)
        ASSERT_LE(Angle(path[i - 1], path[i]), maxStep * (1 + 1e-9)) << "step " << i;
    for (const Direction& d : path)
        ASSERT_NEAR(Dot(d, d), 1, 1e-12);
}

class SpherePaths : public CoreTest {};

TEST_F(SpherePaths, ArcsAndCirclesLieOnTheirCircle) {
    const Direction a = At(10, 20), b = At(-40, 130);
    const std::vector<Direction> arc = SampleArc(a, b, Deg);
    ExpectSteps(arc, Deg);
    // Compared with zero and not with a tolerance: the ends have to be the given points, so that
    // lines sharing a fix also meet in it.
    EXPECT_EQ(Angle(arc.front(), a), 0);
    EXPECT_EQ(Angle(arc.back(), b), 0);
    // The normal of the plane through a, b and the centre of the sphere. It is scaled to unit
    // length so that the dot product with a point is the sine of that point's distance from the
    // great circle.
    Direction pole =
        Normalized(Direction{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x});
    // Adding up the steps tells the short arc from the long one, which lies on the same circle and
    // has the same ends. Here a and b are about 111.7 degrees apart, so the way round the back
    // would add up to about 248.3.
    double length = 0;
    for (std::size_t i = 0; i < arc.size(); ++i) {
        EXPECT_NEAR(Dot(arc[i], pole), 0, 1e-12);
        if (i > 0)
            length += Angle(arc[i - 1], arc[i]);
    }
    EXPECT_NEAR(length, Angle(a, b), 1e-12) << "the shorter arc, not the rest of the circle";
    // One oblique pole and two on coordinate axes. The axes matter because a perpendicular built
    // by a cross product with a fixed axis shrinks to zero when the pole lies along that axis.
    for (const Direction& p : {pole, Direction{0, 0, 1}, Direction{1, 0, 0}}) {
        const std::vector<Direction> circle = SampleCircle(p, 2 * Deg);
        ExpectSteps(circle, 2 * Deg);
        // The ring is closed by repeating its first point, so that no gap is left when the points
        // are joined in order.
        EXPECT_EQ(circle.front().x, circle.back().x);
        // 360 degrees in steps of at most 2 need 180 steps, and the repeated first point makes
        // 181.
        EXPECT_GE(circle.size(), 181u);
        for (const Direction& d : circle)
            EXPECT_NEAR(Dot(d, p), 0, 1e-12);
    }
}

// Compares the sampled course with Destination, so a drawn course cannot end anywhere but at the
// computed fix. A length beyond 360 degrees and a negative one are both valid input: 400 degrees
// must wind past the start and end 40 degrees beyond it, and -70 at azimuth 30 goes the way of 70
// at azimuth 210.
TEST_F(SpherePaths, ACourseFollowsDestination) {
    struct Case {
        std::string name;
        double lat, lon, az, d; // degrees
    } cases[] = {
        {"east along the equator", 0, 0, 90, 90},
        {"north-west from Sydney", -33.9, 151.2, -45, 60},
        {"more than once round the world", 20, -40, 130, 400},
        {"backwards", 50, 10, 30, -70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector from = VectorFromGeocentric(c.lat * Deg, c.lon * Deg);
        // SampleCourse takes the azimuth before the distance, while Destination below takes the
        // distance first. Both are plain angles in radians, so the compiler would not notice a
        // swap.
        const std::vector<Direction> path = SampleCourse(from, c.az * Deg, c.d * Deg, Deg);
        ExpectSteps(path, Deg);
        const Direction start = Normalized(ToDirection(from));
        // The components are compared for equality, which demands that the first point be the
        // normalized start itself and not a value recomputed from an angle of zero.
        EXPECT_EQ(path.front().x, start.x);
        EXPECT_EQ(path.front().y, start.y);
        EXPECT_EQ(path.front().z, start.z);
        // The course ends on the computed point itself.
        const Direction end = Normalized(ToDirection(Destination(from, c.d * Deg, c.az * Deg)));
        EXPECT_EQ(path.back().x, end.x);
        EXPECT_EQ(path.back().y, end.y);
        EXPECT_EQ(path.back().z, end.z);
    }
}

TEST_F(SpherePaths, TheGeodesicEndsAtItsFixAndLeavesAtItsAzimuth) {
    struct Case {
        std::string name;
        double lat1, lon1, lat2, lon2; // geocentric degrees
    } cases[] = {
        {"along the equator", 0, 0, 0, 90},
        {"across the Atlantic", 40.6, -73.8, 51.5, -0.5},
        {"over the pole", 70, 0, 75, 170},
        {"southern, across the antimeridian", -40, 170, -30, -150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector a = VectorFromGeocentric(c.lat1 * Deg, c.lon1 * Deg);
        const Vector b = VectorFromGeocentric(c.lat2 * Deg, c.lon2 * Deg);
        const std::vector<Direction> path = SampleGeodesic(a, b, Deg);
        // Asserted and not merely expected, because back() on an empty vector is undefined.
        ASSERT_GE(path.size(), 2u);
        // The angle times the radius is a length in km, so the bound of 1e-6 allows a miss of one
        // millimetre.
        EXPECT_LT(Angle(path.back(), ToDirection(b)) * SphereRadius, 1e-6) << "km";
        // One per cent more than the requested step is allowed, because equal lengths along an
        // ellipsoid do not span equal angles at its centre.
        ExpectSteps(path, 1.01 * Deg);
        // The geodesic and the great circle part by well under one per cent of the length.
        const double leg = static_cast<double>(ArcDistance(a, b));
        const std::vector<Direction> arc = SampleArc(ToDirection(a), ToDirection(b), Deg);
        for (const Direction& d : path) {
            // Starts above pi, the largest angle there can be, so the first point of the arc
            // replaces it.
            double nearest = 10;
            for (const Direction& e : arc)
                nearest = std::min(nearest, Angle(d, e));
            // The distance is taken to the arc's sampled points and not to the curve between them.
            // These are up to a degree apart, so even a point on the arc can be half a degree from
            // the nearest one; the fixed 2 degrees cover that. For the 90 degree leg along the
            // equator the bound is 0.9 + 2 = 2.9 degrees.
            EXPECT_LT(nearest, 0.01 * leg + 2 * Deg);
        }
    }
}

// Turns a sampled point back into the type RhumbInverse takes, so that each step can be solved as
// a line of its own.
Vector ToVector(const Direction& d) {
    return Vector{d.x, d.y, d.z};
}

// Solves each step with RhumbInverse and compares it with the solution for the whole line. The
// same course at each step, lengths that add up and longitudes that add up to the shorter way
// round together pin the path down without repeating the sampler's formulas.
TEST_F(SpherePaths, ARhumbLineKeepsItsCourseFromFixToFix) {
    struct Case {
        std::string name;
        double lat1, lon1, lat2, lon2; // degrees
    } cases[] = {
        {"north-east across the Atlantic", 40.6, -73.8, 51.5, -0.5},
        {"across the antimeridian, eastwards", 10, 170, 20, -170},
        {"across the antimeridian, westwards", -30, -175, -45, 160},
        {"south-west over the equator", 15, 20, -40, -60},
        {"along a parallel", 60, -10, 60, 100},
        {"nearly along a parallel", 60, -10, 60.0001, 100},
        {"out of the chart's band and in again", 80, -60, 88, 60}, // up to 88 N, the chart ends at 85
        {"from the chart's band towards the pole", -70, 0, -89, 150},
        {"a half turn east", 0, 0, 30, 180},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector a = VectorFromGeocentric(c.lat1 * Deg, c.lon1 * Deg);
        const Vector b = VectorFromGeocentric(c.lat2 * Deg, c.lon2 * Deg);
        const RhumbResult line = RhumbInverse(a, b);
        const std::vector<Direction> path = SampleRhumb(a, b, Deg);
        ExpectSteps(path, Deg);
        EXPECT_LT(Angle(path.front(), ToDirection(a)), 1e-12);
        EXPECT_LT(Angle(path.back(), ToDirection(b)), 1e-12);
        // The change of longitude is summed with its sign, so a path that doubled back or went the
        // long way round would give another total.
        double length = 0, turned = 0;
        for (std::size_t i = 1; i < path.size(); ++i) {
            // Every step on the line's own course, no longer than a degree of longitude.
            const RhumbResult step = RhumbInverse(ToVector(path[i - 1]), ToVector(path[i]));
            // The remainder brings the difference into -pi to pi, so courses just below 360 and
            // just above 0 degrees count as close together.
            ASSERT_NEAR(std::remainder(static_cast<double>(step.Course - line.Course), 2 * DPi), 0, 1e-8)
                << "step " << i;
            // Without the remainder a step over the antimeridian would look like almost a full
            // turn: from 179.5 to -179.5 the plain difference is -359 degrees, the remainder +1.
            const double dLon = std::remainder(LongitudeOf(path[i]) - LongitudeOf(path[i - 1]), 2 * DPi);
            // Near a pole the limit on the arc alone is not enough. At 89 degrees of latitude one
            // degree of longitude is only about 0.017 degrees of arc, so a single short step could
            // jump over many meridians.
            ASSERT_LE(std::fabs(dLon), Deg * (1 + 1e-9)) << "step " << i;
            length += static_cast<double>(step.Length);
            turned += dLon;
        }
        EXPECT_NEAR(length, static_cast<double>(line.Length), 1e-9);
        // From 175 W to 160 E the plain difference is 335 degrees and the remainder -25, so 25
        // degrees are expected. Absolute values are compared because at exactly half a turn
        // rounding may give the remainder either sign.
        EXPECT_NEAR(std::fabs(turned), std::fabs(std::remainder((c.lon2 - c.lon1) * Deg, 2 * DPi)), 1e-9)
            << "the shorter way round";
        // Where the line leaves the chart's band, one of its points lies on the band's parallel.
        for (const double limit : {-MercatorLimit, MercatorLimit}) {
            // The product is negative only when the ends lie on opposite sides of the limit. From
            // 80 N to 88 N with a limit near 85, one factor is about -5 degrees and the other
            // about 3.
            if ((c.lat1 * Deg - limit) * (c.lat2 * Deg - limit) < 0) {
                EXPECT_TRUE(std::any_of(path.begin(), path.end(), [&](const Direction& d) {
                    return std::fabs(LatitudeOf(d) - limit) < 1e-9;
                }));
            }
        }
    }
}

// At a pole the course loses its meaning and the longitude is arbitrary, so the expected meridian
// comes from the end that is not a pole. Between the two poles it is the 0 with which both were
// made.
TEST_F(SpherePaths, ARhumbLineToOrFromAPoleRunsAlongTheMeridian) {
    const Vector north = VectorFromGeocentric(DPi / 2, 0), south = VectorFromGeocentric(-DPi / 2, 0);
    const Vector fix = VectorFromGeocentric(50 * Deg, 30 * Deg);
    struct Case {
        std::string name;
        Vector a, b;
        double meridian; // degrees
    } cases[] = {
        {"to the North Pole", fix, north, 30},
        {"from the North Pole", north, fix, 30},
        {"from the South Pole", south, fix, 30},
        {"from pole to pole", north, south, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Direction> path = SampleRhumb(c.a, c.b, Deg);
        ExpectSteps(path, Deg);
        EXPECT_LT(Angle(path.front(), ToDirection(c.a)), 1e-12);
        EXPECT_LT(Angle(path.back(), ToDirection(c.b)), 1e-12);
        double length = 0;
        for (std::size_t i = 1; i < path.size(); ++i) {
            length += Angle(path[i - 1], path[i]);
            // The loop starts at 1 and this leaves out the last point, so neither end is asked for
            // its longitude.
            if (i + 1 < path.size()) { // the poles have no longitude of their own
                ASSERT_NEAR(LongitudeOf(path[i]), c.meridian * Deg, 1e-9) << "point " << i;
            }
        }
        // The steps add up to the difference of latitude only if the path stays on one meridian:
        // 40 degrees from 50 N to the North Pole, 180 from pole to pole.
        EXPECT_NEAR(length, std::fabs(LatitudeOf(ToDirection(c.b)) - LatitudeOf(ToDirection(c.a))), 1e-9);
    }
}

// Equal ends still give two points, not one or none, so a caller can use front, back and the step
// between them as on any other line. The pole is tried as well, because it has no longitude to
// work from.
TEST_F(SpherePaths, AZeroLengthRhumbLineIsAPoint) {
    for (const Vector& v : {VectorFromGeocentric(12 * Deg, -45 * Deg), VectorFromGeocentric(DPi / 2, 0)}) {
        const std::vector<Direction> path = SampleRhumb(v, v, Deg);
        ASSERT_EQ(path.size(), 2u);
        for (const Direction& d : path)
            EXPECT_LT(Angle(d, ToDirection(v)), 1e-12);
    }
}

// At 10 degrees there are 36 meridians and 17 parallels, from 80 S to 80 N. The poles get no
// parallel, since it would shrink to a point.
TEST_F(SpherePaths, TheGraticule) {
    const auto every30 = Graticule(30 * Deg, Deg);
    EXPECT_EQ(every30.size(), 12u + 5u) << "12 meridians, parallels at 60 S to 60 N";
    const auto every10 = Graticule(10 * Deg, Deg);
    EXPECT_EQ(every10.size(), 36u + 17u);
    for (const auto& line : every10)
        ExpectSteps(line, Deg);
    // A meridian runs from pole to pole at its longitude.
    const auto& meridian = every30.front();
    // The order of the points is fixed too: south to north.
    EXPECT_NEAR(meridian.front().z, -1, 1e-12);
    EXPECT_NEAR(meridian.back().z, 1, 1e-12);
    // In steps of one degree from the South Pole, index 90 is the equator, where the longitude is
    // well defined. The first meridian is the one at 150 W, one spacing in from the antimeridian.
    EXPECT_NEAR(LongitudeOf(meridian[90]), -150 * Deg, 1e-12);
}

// Gives each test its own temporary directory. The test's name is part of the path, so tests of
// this suite running at the same time do not overwrite each other's file.
class CoastlineFile : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        dir_ = std::filesystem::temp_directory_path() /
               ("tellarc-coast-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir_);
        CoreTest::TearDown();
    }
    // Reuses one file name, so each call replaces what the last one wrote.
    std::string Write(const std::string& bytes) {
        const std::string path = (dir_ / "coast.cst").string();
        // Binary mode keeps a byte that happens to equal a line feed from being changed on
        // Windows. The unnamed stream is destroyed at the end of the statement, which closes the
        // file before its path is handed out.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
    std::filesystem::path dir_;
};

// Lowest byte first, whatever the byte order of the machine: 2 becomes 02 00 00 00.
std::string U32(uint32_t v) {
    std::string s;
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}
// The cast keeps the two's complement bits, so -1 is written as FF FF FF FF.
std::string I32(int32_t v) {
    return U32(static_cast<uint32_t>(v));
}
std::string Point(double lonDeg, double latDeg) {
    return I32(static_cast<int32_t>(std::lround(lonDeg * 1e6))) +
           I32(static_cast<int32_t>(std::lround(latDeg * 1e6)));
}

TEST_F(CoastlineFile, ReadsLinesAsGeocentricDirections) {
    // Two lines: a step of 5 deg of longitude at 45 N (geodetic) is filled in; a short one near the pole.
    const std::string path = Write("TLCCST01" + U32(2) + U32(2) + Point(0, 45) + Point(5, 45) + U32(3) +
                                   Point(10, 89) + Point(11, 89.5) + Point(-180, 90));
    const Coastlines coast = LoadCoastlines(path);
    ASSERT_EQ(coast.Problem, "");
    ASSERT_EQ(coast.Lines.size(), 2u);
    const auto& first = coast.Lines[0];
    ASSERT_GE(first.size(), 5u) << "3.5 deg of great circle in steps of at most 1 deg";
    ExpectSteps(first, Deg);
    const double psi = static_cast<double>(GeodeticToGeocentric(45 * Deg));
    // At 45 degrees the two latitudes differ by about 0.19 degrees, so a reader that skipped the
    // conversion would fail clearly.
    EXPECT_NEAR(LatitudeOf(first.front()), psi, 1e-12) << "geodetic latitudes become geocentric";
    EXPECT_NEAR(LongitudeOf(first.back()), 5 * Deg, 1e-12);
    // The pole is the same in both kinds of latitude, and its longitude of -180 must not matter.
    EXPECT_NEAR(coast.Lines[1].back().z, 1, 1e-12);
}

TEST_F(CoastlineFile, MissingAndBrokenFilesGiveNoLinesAndSayWhy) {
    // 32 bytes: 8 of signature, 4 for the number of lines, 4 for the number of points, and two
    // points of 8. Hence substr(12) below keeps the one line without the header, and a header
    // announcing two lines finds nothing for the second.
    const std::string good = "TLCCST01" + U32(1) + U32(2) + Point(0, 0) + Point(1, 1);
    struct Case {
        std::string name, bytes, problem;
    } cases[] = {
        {"empty", "", "is not a coastline file"},
        {"another file", "GIF89a....................", "is not a coastline file"},
        {"cut short in a line", good.substr(0, good.size() - 3), "damaged (line 1)"},
        {"more lines announced than present", "TLCCST01" + U32(2) + good.substr(12), "damaged (line 2)"},
        {"a huge point count", "TLCCST01" + U32(1) + U32(0xFFFFFFFF) + Point(0, 0), "damaged (line 1)"},
        {"a line of one point", "TLCCST01" + U32(1) + U32(1) + Point(0, 0), "damaged (line 1)"},
        {"a latitude beyond the pole", "TLCCST01" + U32(1) + U32(2) + Point(0, 0) + Point(0, 91),
         "outside the world"},
        {"bytes after the last line", good + "x", "bytes after the last line"},
        {"larger than a coastline file can be", good + std::string(MaxCoastlineFileBytes, 'x'), "too large"},
        // 8 bytes a point, each point a third of the world from the one before: 120 directions a point.
        {"points that fill in beyond the bound",
         [] {
             // The division drops at most 119 directions, while the 100 extra points add about
             // 12,000, so the total is sure to pass the bound.
             const uint32_t points = MaxCoastlineDirections / 120 + 100;
             std::string bytes = "TLCCST01" + U32(1) + U32(points);
             // Swinging between 60 W and 60 E keeps each step at 120 degrees, below the half turn
             // at which the shorter way would be undefined.
             for (uint32_t p = 0; p < points; ++p)
                 bytes += Point(p % 2 == 0 ? -60 : 60, 0);
             return bytes;
         }(),
         "too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Coastlines coast = LoadCoastlines(Write(c.bytes));
        // Nothing is kept of a bad file, not even the lines read before the fault: the case with
        // bytes after the last line holds one complete line.
        EXPECT_TRUE(coast.Lines.empty());
        // Only a fragment is looked for, so the message may carry more text around it.
        EXPECT_NE(coast.Problem.find(c.problem), std::string::npos) << coast.Problem;
    }
    const Coastlines missing = LoadCoastlines((dir_ / "none.cst").string());
    EXPECT_TRUE(missing.Lines.empty());
    EXPECT_NE(missing.Problem.find("cannot open"), std::string::npos);
    // The undamaged file loads, which shows that the cases built from it fail through their damage
    // alone.
    EXPECT_EQ(LoadCoastlines(Write(good)).Problem, "");
}

TEST_F(CoastlineFile, TheShippedFileReads) {
    const Coastlines coast = LoadCoastlines(TELLARC_COAST_FILE);
    ASSERT_EQ(coast.Problem, "");
    // Lower bounds, not exact counts, so the data can be replaced by a similar set without
    // touching the test.
    EXPECT_GT(coast.Lines.size(), 100u);
    std::size_t points = 0;
    for (const auto& line : coast.Lines) {
        ExpectSteps(line, Deg);
        points += line.size();
    }
    EXPECT_GT(points, 5000u);
}

} // namespace

namespace {

// Starts the core itself: a fixture named after the suite would hide the core's GeometryPaths.
TEST(GeometryPaths, EachPartOfARecordBecomesItsPaths) {
    StartCore();
    const auto fix = [](double lat, double lon) { return VectorFromGeocentric(lat * Deg, lon * Deg); };
    RecordGeometry g;
    // The flag at the end asks for the full circle as well. Only the first arc, on the equator,
    // sets it.
    g.Arcs = {GeometryArc{fix(0, 0), fix(0, 20), true}, GeometryArc{fix(-10, 10), fix(10, 10), false}};
    g.Legs = {GeometryArc{fix(40, -74), fix(51, 0)}};
    // The second geodesic joins a fix to itself: it cannot be solved and is left out.
    g.Geodesics = {GeometryArc{fix(40, -74), fix(51, 0)}, GeometryArc{fix(5, 5), fix(5, 5)}};
    g.Perpendiculars = {GeometryArc{fix(10, 10), fix(0, 10)}};
    g.Results = {fix(0, 10)};
    g.Course = GeometryCourse{fix(0, 0), 90 * Deg, 200 * Deg};
    g.Direction = GeometryCourse{fix(90, 0), 0, 0.1L}; // from the pole: no direction to draw
    // The same two pairs as the geodesics, with another outcome: the pair of equal fixes is kept
    // here as a line of two points.
    g.Rhumbs = {GeometryArc{fix(40, -74), fix(51, 0)}, GeometryArc{fix(5, 5), fix(5, 5)}};
    g.Waypoints = {fix(40, -74), fix(47, -37), fix(51, 0)};
    g.Vertex = fix(52, -20);
    const GeometryPaths paths = SampleGeometry(g);
    ASSERT_EQ(paths.Arcs.size(), 2u);
    ASSERT_EQ(paths.Circles.size(), 1u) << "only the arc that asks for its circle";
    EXPECT_NEAR(paths.Circles[0][0].z, 0, 1e-12) << "the equator";
    ASSERT_EQ(paths.Legs.size(), 1u);
    ASSERT_EQ(paths.Geodesics.size(), 1u);
    EXPECT_LT(Angle(paths.Geodesics[0].back(), ToDirection(fix(51, 0))), 1e-9);
    ASSERT_EQ(paths.Perpendiculars.size(), 1u);
    ASSERT_EQ(paths.Courses.size(), 1u);
    EXPECT_LT(Angle(paths.Courses[0].back(), At(0, -160)), 1e-9) << "200 deg east of 0 E is 160 W";
    ASSERT_EQ(paths.Results.size(), 1u);
    ASSERT_EQ(paths.Rhumbs.size(), 2u) << "a line of no length is still its point";
    EXPECT_LT(Angle(paths.Rhumbs[0].back(), ToDirection(fix(51, 0))), 1e-12);
    EXPECT_EQ(paths.Rhumbs[1].size(), 2u);
    ASSERT_EQ(paths.Waypoints.size(), 3u);
    EXPECT_LT(Angle(paths.Waypoints[1], At(47, -37)), 1e-9);
    // Must hold before the vertex is dereferenced below.
    ASSERT_TRUE(paths.Vertex);
    EXPECT_LT(Angle(*paths.Vertex, At(52, -20)), 1e-9);
    // The wider step limit is there for the geodesics, which share this loop with the other kinds
    // of path.
    for (const auto* list :
         {&paths.Arcs, &paths.Legs, &paths.Geodesics, &paths.Perpendiculars, &paths.Courses, &paths.Rhumbs})
        for (const auto& path : *list)
            ExpectSteps(path, 1.01 * Deg);

    Direction centre;
    // With nothing to centre on, the return value is false, so a caller has to check it before
    // using the centre.
    EXPECT_FALSE(GeometryCentre(RecordGeometry{}, centre));
    RecordGeometry pair;
    pair.Legs = {GeometryArc{fix(0, 100), fix(0, 120)}};
    ASSERT_TRUE(GeometryCentre(pair, centre));
    EXPECT_LT(Angle(centre, At(0, 110)), 1e-9);
    // A route's lines, points and vertex count as much as the other parts.
    RecordGeometry rhumbs, waypoints, vertex;
    rhumbs.Rhumbs = {GeometryArc{fix(0, -40), fix(0, -20)}};
    // Two points 10 degrees either side of the equator, so their middle is at 0 N, 60 E. The
    // single vertex in the next record has to be its own centre.
    waypoints.Waypoints = {fix(10, 60), fix(-10, 60)};
    vertex.Vertex = fix(70, 5);
    const struct {
        const char* name;
        // A reference, so the records have to outlive the table.
        const RecordGeometry& g;
        Direction centre;
    } routes[] = {
        {"rhumb lines", rhumbs, At(0, -30)},
        {"waypoints", waypoints, At(0, 60)},
        {"the vertex", vertex, At(70, 5)},
    };
    for (const auto& r : routes) {
        SCOPED_TRACE(r.name);
        ASSERT_TRUE(GeometryCentre(r.g, centre));
        EXPECT_LT(Angle(centre, r.centre), 1e-9);
    }
}

} // namespace
