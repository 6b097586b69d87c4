// Routes: rhumb lines on the sphere against 50-digit references (RhumbReference.h, made by
// rhumb_reference.py from the same stored vectors), rhumb lines on the ellipsoid against GeographicLib's
// exact Rhumb on the program's ellipsoid, and the great arc's waypoints, meridian crossings and vertex.

#include <gtest/gtest.h>

#include <GeographicLib/Rhumb.hpp>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "GeodesyTesting.h"
#include "RhumbReference.h"
#include "feedback/Exceptions.h"
#include "geodesy/Ellipsoid.h"
#include "geodesy/GreatCircle.h"
#include "geodesy/Rhumb.h"

namespace {

constexpr long double Reference = 1e-10L; // radians: the sphere's results against the 50-digit tables

// The difference of two courses, radians in [0, pi].
long double CourseGap(long double a, long double b) {
    return std::fabs(std::remainder(a - b, TwoPi));
}

// The angle between the directions of a and b in long double, well conditioned at every size.
long double Angle(const Vector& a, const Vector& b) {
    const long double ax = a.x, ay = a.y, az = a.z;
    const long double cx = ay * b.z - az * b.y, cy = az * b.x - ax * b.z, cz = ax * b.y - ay * b.x;
    return std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), ax * b.x + ay * b.y + az * b.z);
}

// The latitude of v's direction, as the routes read it.
long double DirectionLatitude(const Vector& v) {
    return std::atan2(static_cast<long double>(v.z), std::hypot(static_cast<long double>(v.x), v.y));
}

// Components of the unit direction of v against the unit vector want.
::testing::AssertionResult SameDirection(const Vector& v, const Vector& want, long double tol) {
    const long double r = VectorLength(v), w = VectorLength(want);
    const long double dx = v.x / r - want.x / w, dy = v.y / r - want.y / w, dz = v.z / r - want.z / w;
    const long double gap = std::sqrt(dx * dx + dy * dy + dz * dz);
    if (gap <= tol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "directions differ by " << static_cast<double>(gap);
}

class RhumbTest : public SphereTest {
protected:
    void SetUp() override {
        SphereTest::SetUp();
        InitRoutes();
    }
};

} // namespace

TEST_F(RhumbTest, SphereLinesMatchTheReference) {
    for (const RhumbCase& c : RhumbCases) {
        SCOPED_TRACE(c.Name);
        const RhumbResult r = RhumbInverse(c.From, c.To);
        EXPECT_NEAR(r.Length, c.Length, Reference);
        EXPECT_LE(CourseGap(r.Course, c.Course), Reference) << r.Course << " for " << c.Course;
        EXPECT_TRUE(r.Course > -Pi && r.Course <= Pi) << r.Course;
        // The way back is the same line, the opposite course (along a meridian to or from a pole, the
        // other of 0 and pi), unless it is a half turn of longitude, which goes east both ways.
        const RhumbResult back = RhumbInverse(c.To, c.From);
        EXPECT_NEAR(back.Length, c.Length, Reference);
        const long double dLambda = std::fabs(std::remainder(Longitude(c.To) - Longitude(c.From), TwoPi));
        if (c.Length > 0 && dLambda < Pi - 1e-9L) {
            EXPECT_LE(CourseGap(back.Course, c.Course + Pi), Reference);
        }
    }
}

TEST_F(RhumbTest, DestinationInvertsTheInverse) {
    for (const RhumbCase& c : RhumbCases) {
        if (IsPole(c.From))
            continue; // refused, below
        SCOPED_TRACE(c.Name);
        const Vector reached = RhumbDestination(c.From, c.Course, c.Length);
        EXPECT_TRUE(SameDirection(reached, c.To, Reference));
        // The reverse course and a negative length come back to the start.
        if (!IsPole(c.To)) {
            EXPECT_TRUE(SameDirection(RhumbDestination(c.To, c.Course, -c.Length), c.From, Reference));
        }
    }
}

TEST_F(RhumbTest, DestinationAtAndPastAPole) {
    const Vector from = Fix(80, 10);
    const long double toPole = HalfPi - DirectionLatitude(from);
    // Any course with a northward part reaches the pole after toPole / cos(course), turning round it.
    for (const long double course : {0.0L, 1.2L, -1.5L}) {
        const Vector pole = RhumbDestination(from, course, toPole / std::cos(course));
        EXPECT_TRUE(IsPole(pole) && pole.z > 0) << course;
        EXPECT_NEAR(DirectionLatitude(pole), HalfPi, 1e-15L) << course;
    }
    const Vector south = RhumbDestination(Fix(-80, 10), Pi, toPole);
    EXPECT_TRUE(IsPole(south) && south.z < 0);
    // Just short of it the line has turned round many times and is still on its way in.
    const Vector near = RhumbDestination(from, 1.2L, toPole / std::cos(1.2L) * (1 - 1e-9L));
    EXPECT_NEAR(HalfPi - DirectionLatitude(near), 1e-9L * toPole, 1e-15L);
    EXPECT_EQ(ErrorText([&] { RhumbDestination(from, 0.3L, toPole / std::cos(0.3L) + 1e-6L); }),
              "Rhumb line cannot pass a pole");
    EXPECT_EQ(ErrorText([&] { RhumbDestination(from, Pi, 4); }), "Rhumb line cannot pass a pole");
    EXPECT_EQ(ErrorText([] { RhumbDestination(NorthPole, Pi, 0.5L); }), "Poles not allowed here");
    EXPECT_THROW(RhumbDestination(from, std::numeric_limits<long double>::quiet_NaN(), 0.1L), InvalidOpError);
    EXPECT_THROW(RhumbDestination(from, 0, std::numeric_limits<long double>::infinity()), InvalidOpError);
    // Along a parallel the line goes round the Earth as often as it likes.
    const Vector round = RhumbDestination(Fix(60, 0), HalfPi, 7 * Pi * std::cos(Rad(60)) + 0.5L * Rad(1));
    EXPECT_NEAR(Deg(Longitude(round)), -179.0L, 1e-8L);
    EXPECT_NEAR(Deg(GeocentricLatitude(round)), 60.0L, 1e-8L);
}

// Lines next to a parallel go over into it: the length is continuous in dphi and tends to dlambda
// cos(phi), the course to pi/2, however small dphi is, down to no difference at all.
TEST_F(RhumbTest, LinesNextToAParallelHaveNoStep) {
    const long double phi = Rad(60), dLambda = Rad(30);
    const Vector from = VectorFromGeocentric(phi, 0);
    const RhumbResult parallel = RhumbInverse(from, VectorFromGeocentric(phi, dLambda));
    EXPECT_NEAR(parallel.Length, dLambda * std::cos(phi), 1e-11L);
    for (long double dPhi = 1e-3L; dPhi > 1e-16L; dPhi /= 10) {
        SCOPED_TRACE(static_cast<double>(dPhi));
        Vector to = VectorFromGeocentric(phi + dPhi, dLambda);
        const long double actual = GeocentricLatitude(to) - GeocentricLatitude(from); // after rounding
        const RhumbResult r = RhumbInverse(from, to);
        // dL / dphi is of the order of dlambda tan(phi) at the parallel.
        EXPECT_LE(std::fabs(r.Length - parallel.Length), 2 * std::fabs(actual) + 1e-11L);
        EXPECT_LE(CourseGap(r.Course, HalfPi), 2 * std::fabs(actual) / parallel.Length + 1e-11L);
    }
}

TEST_F(RhumbTest, EllipsoidLinesMatchGeographicLib) {
    DisplaySettings.EllipticLatitude = true; // the fixes below are typed in geodetic latitudes
    const GeographicLib::Rhumb reference(static_cast<double>(EquatorialRadius * 1000),
                                         static_cast<double>(Flattening), true);
    // Degrees: tan(geodetic latitude) = (a / b) tan(reduced latitude), as the geodesic reads a fix.
    const auto latitude = [](const Vector& v) {
        const CosSin beta = ReducedLatitude(v);
        return static_cast<double>(Deg(std::atan2(AxisRatio * beta.Sin, beta.Cos)));
    };
    struct Case {
        std::string name;
        Vector from, to;
    };
    std::vector<Case> cases = {
        {"across the antimeridian", Fix(10, 170), Fix(20, -170)},
        {"across the antimeridian, westward", Fix(-30, -175), Fix(-35, 178)},
        {"east-west on the equator", Fix(0, 10), Fix(0, 40)},
        {"east-west at 60 deg", Fix(60, -20), Fix(60, 50)},
        {"nearly east-west at 60 deg", Fix(60, 0), Fix(60.0000001L, 90)},
        {"due north", Fix(-20, 33), Fix(40, 33)},
        {"to the north pole", Fix(45, 30), Fix(90, 0)},
        {"from the south pole", Fix(-90, 0), Fix(-10, 100)},
        {"pole to pole", Fix(90, 0), Fix(-90, 0)},
        {"near a pole, not at it", Fix(89.99L, 10), Fix(89.995L, 100)},
        {"equal fixes", Fix(33, 44), Fix(33, 44)},
        {"a 1 m line", Fix(50, 7), Fix(50.000006L, 7.000009L)},
        {"a line of 20000 km", Fix(-70, -60), Fix(75, 100)},
    };
    std::mt19937_64 rng(20240611);
    std::uniform_real_distribution<long double> unit(-1, 1), angle(-180, 180);
    for (int i = 0; i < 200; ++i)
        cases.push_back({"global " + std::to_string(i), Fix(Deg(std::asin(unit(rng))), angle(rng)),
                         Fix(Deg(std::asin(unit(rng))), angle(rng))});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A pole has no longitude of its own; the reference would take it as a point a hair from the
        // pole, which the line reaches turning round it. Given the other fix's, it goes along the meridian.
        const double lon1 = static_cast<double>(Deg(Longitude(IsPole(c.from) ? c.to : c.from)));
        const double lon2 = static_cast<double>(Deg(Longitude(IsPole(c.to) ? c.from : c.to)));
        double metres = 0, azimuth = 0;
        reference.Inverse(latitude(c.from), lon1, latitude(c.to), lon2, metres, azimuth);
        const RhumbResult r = EllipsoidRhumbInverse(c.from, c.to);
        const long double ours = r.Length * SphereRadius * 1000;
        EXPECT_LT(std::fabs(ours - metres), 1e-4L) << ours << " m against " << metres << " m";
        // The course to within 0.1 mm at the far end.
        EXPECT_LE(CourseGap(r.Course, Rad(azimuth)) * metres, 1e-4L) << r.Course;
        EXPECT_TRUE(r.Course > -Pi && r.Course <= Pi) << r.Course;
        if (c.name == "a line of 20000 km") {
            EXPECT_NEAR(metres, 20e6, 0.2e6);
        }
        if (c.name == "a 1 m line") {
            EXPECT_NEAR(metres, 1, 0.1);
        }
    }
}

TEST_F(RhumbTest, EllipsoidEdgeCases) {
    DisplaySettings.EllipticLatitude = true;
    const RhumbResult equal = EllipsoidRhumbInverse(Fix(33, 44), Fix(33, 44));
    EXPECT_EQ(equal.Length, 0);
    EXPECT_EQ(equal.Course, 0);
    // Along the equator the length is a dlambda; along a parallel, the radius of the parallel,
    // N cos(phi) with N = a / sqrt(1 - e^2 sin^2 phi), times dlambda.
    EXPECT_NEAR(EllipsoidRhumbInverse(Fix(0, 10), Fix(0, 40)).Length * SphereRadius,
                EquatorialRadius * Rad(30), 1e-9L);
    const long double phi = Rad(60), s = std::sin(phi);
    const long double radius = EquatorialRadius / std::sqrt(1 - EccentricitySquared * s * s) * std::cos(phi);
    const RhumbResult parallel = EllipsoidRhumbInverse(Fix(60, -20), Fix(60, 50));
    EXPECT_NEAR(parallel.Length * SphereRadius, radius * Rad(70), 1e-7L);
    EXPECT_NEAR(parallel.Course, HalfPi, 1e-11L);
    const RhumbResult toPole = EllipsoidRhumbInverse(Fix(45, 30), Fix(90, -120));
    EXPECT_EQ(toPole.Course, 0);
    EXPECT_EQ(EllipsoidRhumbInverse(Fix(90, 0), Fix(45, 30)).Course, Pi);
}

TEST_F(RhumbTest, WaypointsMatchTheReference) {
    for (const RoutePoints& c : WaypointCases) {
        SCOPED_TRACE(c.Name);
        const std::vector<Vector> points = GreatCircleWaypoints(c.From, c.To, c.Step);
        ASSERT_EQ(points.size(), static_cast<std::size_t>(c.Count + 2));
        EXPECT_EQ(points.front(), c.From);
        EXPECT_EQ(points.back(), c.To);
        for (int k = 1; k <= c.Count; ++k) {
            const Vector& want = c.Points[k - 1];
            EXPECT_TRUE(Near(points[k], want, Reference)) << k;
            EXPECT_NEAR(Angle(c.From, points[k]), k * c.Step, Reference) << k; // spacing exact along the arc
            EXPECT_NEAR(Angle(points[k - 1], points[k]), c.Step, Reference) << k;
        }
        const long double last = Angle(points[c.Count], c.To);
        EXPECT_GT(last, 0);
        EXPECT_LE(last, c.Step);
    }
}

TEST_F(RhumbTest, WaypointCountsAndEnds) {
    const Vector from = Fix(10, 20), to = Fix(-5, 60);
    const long double length = Angle(from, to);
    struct Case {
        const char* name;
        long double spacing;
        std::size_t points;
    };
    const Case cases[] = {
        {"the length in three", length / 3, 4}, // no leg of nothing at the end
        {"just under a third", length / 3 * (1 - 1e-9L), 5},
        {"longer than the route", 2 * length, 2},
        {"the whole route", length, 2},
        {"10000 points at most", length / 9999, 10000},
        {"an infinite spacing", std::numeric_limits<long double>::infinity(), 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Vector> points = GreatCircleWaypoints(from, to, c.spacing);
        ASSERT_EQ(points.size(), c.points);
        EXPECT_EQ(points.front(), from);
        EXPECT_EQ(points.back(), to);
        if (c.points > 2) {
            EXPECT_NEAR(Angle(points[c.points - 2], to), length - (c.points - 2) * c.spacing, 1e-12L);
        }
    }
    // A 1 m route keeps its waypoints though its ends are within the same-point tolerance.
    const Vector a = Fix(50, 7), b = Fix(50.000006L, 7.000009L);
    ASSERT_TRUE(SameOrOpposing(a, b, SameOrOpposite));
    const long double metre = Angle(a, b);
    const std::vector<Vector> short_ = GreatCircleWaypoints(a, b, metre / 10.5L);
    ASSERT_EQ(short_.size(), 12u);
    EXPECT_NEAR(Angle(a, short_[10]) * SphereRadius * 1e6, 10 / 10.5L * metre * SphereRadius * 1e6, 1); // mm
    // Equal fixes: the route is its two ends.
    EXPECT_EQ(GreatCircleWaypoints(from, from, 0.1L), (std::vector<Vector>{from, from}));
    const char* spacing = "Illegal spacing (<=0 or >10000 points)";
    for (const long double bad : {0.0L, -0.1L, std::numeric_limits<long double>::quiet_NaN(), length / 10000,
                                  std::numeric_limits<long double>::denorm_min()}) {
        EXPECT_EQ(ErrorText([&] { GreatCircleWaypoints(from, to, bad); }), spacing) << bad;
    }
    Vector antipode = from;
    NegateVector(antipode);
    EXPECT_EQ(ErrorText([&] { GreatCircleWaypoints(from, antipode, 0.1L); }), "Same or opposing fixes");
}

TEST_F(RhumbTest, MeridianCrossingsMatchTheReference) {
    for (const RoutePoints& c : MeridianCases) {
        SCOPED_TRACE(c.Name);
        const std::vector<Vector> points = GreatCircleMeridians(c.From, c.To, c.Step);
        ASSERT_EQ(points.size(), static_cast<std::size_t>(c.Count + 2));
        EXPECT_EQ(points.front(), c.From);
        EXPECT_EQ(points.back(), c.To);
        const Vector pole = CirclePole(c.From, c.To);
        long double along = 0;
        for (int k = 1; k <= c.Count; ++k) {
            EXPECT_TRUE(Near(points[k], c.Points[k - 1], Reference)) << k;
            // On a meridian of a whole multiple of the step and on the great circle, in the arc's order.
            const long double lambda = Longitude(points[k]);
            EXPECT_NEAR(lambda, c.Longitudes[k - 1], 1e-11L) << k;
            EXPECT_NEAR(lambda / c.Step, std::round(lambda / c.Step), 1e-10L) << k;
            EXPECT_NEAR(DotProduct(points[k], pole), 0, 1e-11L) << k;
            const long double next = Angle(c.From, points[k]);
            EXPECT_GT(next, along) << k;
            along = next;
        }
        EXPECT_LT(along, Angle(c.From, c.To));
    }
}

TEST_F(RhumbTest, MeridianCrossingEdges) {
    struct Case {
        const char* name;
        Vector from, to;
        long double stepDeg;
        std::vector<long double> longitudes; // degrees of the crossings
    };
    const Case cases[] = {
        {"the ends' own meridians are not crossings", Fix(10, 10), Fix(20, 40), 10, {20, 30}},
        {"westward", Fix(20, 40), Fix(10, 10), 10, {30, 20}},
        {"across the antimeridian, which counts once",
         Fix(10, 170),
         Fix(20, -165),
         5,
         {175, 180, -175, -170}},
        {"westward across it", Fix(20, -165), Fix(10, 170), 5, {-170, -175, 180, 175}},
        {"a step that does not divide the circle", Fix(0, 170), Fix(5, -160), 7, {175, -175, -168, -161}},
        {"along a meridian", Fix(10, 25), Fix(70, 25), 1, {}},
        {"over the north pole", Fix(80, 0), Fix(70, 180), 1, {}},
        {"from the south pole", Fix(-90, 0), Fix(-10, 100), 1, {}},
        {"within the same-point tolerance", Fix(50, 7), Fix(50.000006L, 7.000009L), 1e-6L, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<Vector> points = GreatCircleMeridians(c.from, c.to, Rad(c.stepDeg));
        ASSERT_EQ(points.size(), c.longitudes.size() + 2);
        EXPECT_EQ(points.front(), c.from);
        EXPECT_EQ(points.back(), c.to);
        for (std::size_t k = 0; k < c.longitudes.size(); ++k)
            EXPECT_NEAR(Deg(Longitude(points[k + 1])), c.longitudes[k], 1e-9L) << k;
    }
    const Vector from = Fix(10, 0), to = Fix(20, 100);
    EXPECT_EQ(GreatCircleMeridians(from, Fix(20, 99.985L), Rad(0.01L)).size(), 10000u); // 9998 crossings
    const char* step = "Illegal meridian step (<=0 or >10000)";
    for (const long double bad : {0.0L, -1.0L, Rad(0.01L), std::numeric_limits<long double>::quiet_NaN(),
                                  std::numeric_limits<long double>::infinity()})
        EXPECT_EQ(ErrorText([&] { GreatCircleMeridians(from, to, bad); }), step) << bad;
    Vector antipode = from;
    NegateVector(antipode);
    EXPECT_EQ(ErrorText([&] { GreatCircleMeridians(from, antipode, 0.1L); }), "Same or opposing fixes");
}

TEST_F(RhumbTest, VertexMatchesTheReferenceAndClairaut) {
    for (const VertexCase& c : VertexCases) {
        SCOPED_TRACE(c.Name);
        const RouteVertex v = Vertex(c.From, c.To);
        EXPECT_TRUE(Near(v.Point, c.Point, Reference));
        EXPECT_EQ(v.Between, c.Between);
        // Clairaut: cos(lat) sin(course) is the same along the circle; at the vertex the course is
        // +-pi/2, so the vertex lies at arccos |sin(course) cos(lat)| of any of its points.
        const long double clairaut =
            std::fabs(std::sin(Azimuth(c.From, c.To)) * std::cos(GeocentricLatitude(c.From)));
        EXPECT_NEAR(std::fabs(GeocentricLatitude(v.Point)), std::acos(clairaut), 1e-10L);
    }
    // The equator has no one point nearest a pole: the start stands for it.
    const Vector from = Fix(0, -30), to = Fix(0, 45);
    const RouteVertex equator = Vertex(from, to);
    EXPECT_EQ(equator.Point, from);
    EXPECT_TRUE(equator.Between);
    // A meridian route's vertex is the pole on its side.
    EXPECT_TRUE(Near(Vertex(Fix(-10, 25), Fix(-70, 25)).Point, 0, 0, -1, 1e-12L));
    EXPECT_FALSE(Vertex(Fix(-10, 25), Fix(-70, 25)).Between);
    EXPECT_EQ(ErrorText([&] { Vertex(from, from); }), "Same or opposing fixes");
    Vector antipode = from;
    NegateVector(antipode);
    EXPECT_EQ(ErrorText([&] { Vertex(from, antipode); }), "Same or opposing fixes");
}

TEST_F(RhumbTest, StartUpNumbersTheMessagesAfterTheOthers) {
    EXPECT_EQ(msgIllegalSpacing, 10);
    EXPECT_EQ(msgIllegalMeridianStep, 11);
    EXPECT_EQ(msgRhumbPastPole, 12);
    // Once only: a second call adds nothing (the whole table's count is the start-up test's).
    const int before = MessageCount();
    InitRoutes();
    EXPECT_EQ(MessageCount(), before);
}
