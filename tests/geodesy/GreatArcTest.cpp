#include <gtest/gtest.h>

#include <cmath>

#include "GeodesyTesting.h"
#include "geodesy/GreatArc.h"
#include "geodesy/GreatCircle.h"

namespace {

class GreatArcs : public SphereTest {};

TEST_F(GreatArcs, BuildArcOnTheEquator) {
    const GreatArc arc = BuildArc(Fix(0, 0), Fix(0, 90));
    const long double half = std::sqrt(0.5L);
    EXPECT_TRUE(Near(arc.Pole, 0, 0, 1, 1e-12L));
    EXPECT_TRUE(Near(arc.Ahead, 0, 1, 0, 1e-12L));
    EXPECT_TRUE(Near(arc.Middle, half, half, 0, 1e-12L));
    EXPECT_NEAR(arc.Length, HalfPi, 1e-12L);
    EXPECT_EQ(arc.Start, Fix(0, 0));
    EXPECT_EQ(arc.Finish, Fix(0, 90));

    // ArcPoint walks the circle from Start: the end at Length, beyond it past the end.
    EXPECT_EQ(ArcPoint(0, arc), arc.Start);
    EXPECT_TRUE(Near(ArcPoint(arc.Length, arc), arc.Finish, 1e-12L));
    EXPECT_TRUE(Near(ArcPoint(Rad(120), arc), Fix(0, 120), 1e-12L));
    EXPECT_TRUE(Near(ArcPoint(-Rad(30), arc), Fix(0, -30), 1e-12L));
}

TEST_F(GreatArcs, BuildArcRefusesSameAndOpposingEnds) {
    const Vector a = Fix(10, 20);
    EXPECT_EQ(ErrorText([&] { BuildArc(a, a); }), "Same or opposing fixes");
    EXPECT_EQ(ErrorText([&] { BuildArc(a, Fix(10, 20 + Deg(0.5e-6L))); }), "Same or opposing fixes");
    EXPECT_EQ(ErrorText([&] { BuildArc(a, Fix(-10, -160)); }), "Same or opposing fixes");
}

TEST_F(GreatArcs, FootPointAndArcPosition) {
    const GreatArc arc = BuildArc(Fix(0, 0), Fix(0, 90));
    EXPECT_TRUE(Near(FootPoint(Fix(10, 45), arc), Fix(0, 45), 1e-12L));
    EXPECT_TRUE(Near(FootPoint(Fix(-80, 200), arc), Fix(0, 200), 1e-12L));
    EXPECT_EQ(ErrorText([&] { FootPoint(NorthPole, arc); }), "Same or opposing fixes");
    EXPECT_EQ(ErrorText([&] { FootPoint(Vector{0, 0, -1}, arc); }), "Same or opposing fixes");

    const struct {
        const char* name;
        Vector p;
        ArcPlace want;
    } cases[] = {
        {"inside", Fix(0, 45), OnArc},
        {"the Finish end itself", Fix(0, 90), OnArc},
        {"the Start end itself", Fix(0, 0), OnArc},
        {"within SmallAngle past the Finish end", Fix(0, 90 + Deg(0.9e-6L)), OnArc},
        {"beyond the Finish end", Fix(0, 100), NearFinish},
        {"beyond the Start end", Fix(0, -10), NearStart},
        {"nearer Finish round the back", Fix(0, 200), NearFinish},
        {"nearer Start round the back", Fix(0, 250), NearStart},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ArcPosition(c.p, arc), c.want) << c.name;
}

// A point opposite an arc's middle is pi from it and plainly outside the arc: the ends decide rather
// than the distance to the middle being refused as "Same or opposing fixes".
TEST_F(GreatArcs, OppositeTheMiddleTheEndsDecide) {
    const GreatArc arc = BuildArc(Fix(0, 0), Fix(0, 20));
    const struct {
        const char* name;
        Vector p;
    } opposite[] = {
        {"exactly opposite", Fix(0, -170)},
        {"within the tolerance of opposite", Fix(0, -170 + Deg(0.5e-6L))},
    };
    for (const auto& c : opposite) {
        ASSERT_TRUE(SameOrOpposing(c.p, arc.Middle, OpposingOnly)) << c.name;
        // Both ends are equally far, up to rounding: either outside mark will do, never OnArc.
        ArcPlace place = OnArc;
        EXPECT_NO_THROW(place = ArcPosition(c.p, arc)) << c.name;
        EXPECT_NE(place, OnArc) << c.name;
    }
    EXPECT_EQ(ArcPosition(Fix(0, -170.001), arc), NearFinish);
    EXPECT_EQ(ArcPosition(Fix(0, -169.999), arc), NearStart);

    // A fix whose foot point is opposite the middle is as far as the ends.
    EXPECT_NEAR(FixToArcDistance(Fix(30, -170), arc), ArcDistance(Fix(0, 0), Fix(30, -170)), 1e-12L);

    // Two arcs of one circle with opposite middles are the closer pair of ends apart.
    const GreatArc back = BuildArc(Fix(0, -175), Fix(0, -165));
    ASSERT_TRUE(SameOrOpposing(arc.Middle, back.Middle, OpposingOnly));
    EXPECT_NEAR(ArcToArcDistance(arc, back), Rad(165), 1e-11L);
    EXPECT_NEAR(ArcToArcDistance(back, arc), Rad(165), 1e-11L);
}

// A point opposite an end of an arc is pi from that end, which is then simply the farther one: ranking
// the ends never refuses, and the distance comes from the other end.
TEST_F(GreatArcs, OppositeAnEndTheOtherEndDecides) {
    const GreatArc arc = BuildArc(Fix(0, 0), Fix(0, 10));
    const struct {
        const char* name;
        Vector p;
        ArcPlace place;
        long double toArc;
    } cases[] = {
        {"opposite the Finish end", Fix(0, -170), NearStart, Rad(170)},
        {"opposite the Start end", Fix(0, 180), NearFinish, Rad(170)},
        {"within the tolerance of opposite the Finish end", Fix(0, -170 + Deg(0.5e-6L)), NearStart,
         Rad(170) - 0.5e-6L},
        {"off the circle, within the tolerance of opposite the Start end", Fix(Deg(0.5e-6L), 180), NearFinish,
         Rad(170)},
    };
    for (const auto& c : cases) {
        ArcPlace place = OnArc;
        EXPECT_NO_THROW(place = ArcPosition(c.p, arc)) << c.name;
        EXPECT_EQ(place, c.place) << c.name;
        long double toArc = 0;
        EXPECT_NO_THROW(toArc = FixToArcDistance(c.p, arc)) << c.name;
        EXPECT_NEAR(toArc, c.toArc, 1e-11L) << c.name;
    }

    // Arcs whose ends are opposite: on crossing circles (the crossing is an end of the one and opposite
    // an end of the other) and on one circle. On the crossing circles the nearest points are the
    // Start end and (20 N, 170 W), cos d = cos 20 deg cos 170 deg.
    const long double crossing = std::acos(std::cos(Rad(20)) * std::cos(Rad(170)));
    const struct {
        const char* name;
        GreatArc y;
        long double want;
    } arcs[] = {
        {"crossing circles, start opposite the Finish end", BuildArc(Fix(0, -170), Fix(20, -170)), crossing},
        {"crossing circles, finish opposite the Finish end", BuildArc(Fix(20, -170), Fix(0, -170)), crossing},
        {"one circle, start opposite the Finish end", BuildArc(Fix(0, -170), Fix(0, -150)), Rad(150)},
        {"one circle, finish opposite the Start end", BuildArc(Fix(0, 150), Fix(0, 180)), Rad(140)},
    };
    for (const auto& c : arcs) {
        long double got = 0;
        EXPECT_NO_THROW(got = ArcToArcDistance(arc, c.y)) << c.name;
        EXPECT_NEAR(got, c.want, 1e-11L) << c.name;
        EXPECT_NO_THROW(got = ArcToArcDistance(c.y, arc)) << c.name;
        EXPECT_NEAR(got, c.want, 1e-11L) << c.name << " (swapped)";
    }
}

TEST_F(GreatArcs, FixToArcDistance) {
    const GreatArc arc = BuildArc(Fix(0, 0), Fix(0, 90));
    const struct {
        const char* name;
        Vector p;
        long double want;
    } cases[] = {
        {"above the arc: to the circle", Fix(10, 45), Rad(10)},
        {"below the arc: to the circle", Fix(-25, 5), Rad(25)},
        {"beyond the Finish end: to the end", Fix(10, 100), ArcDistance(Fix(0, 90), Fix(10, 100))},
        {"beyond the Start end: to the end", Fix(-5, -20), ArcDistance(Fix(0, 0), Fix(-5, -20))},
        {"on the arc", Fix(0, 30), 0},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(FixToArcDistance(c.p, arc), c.want, 1e-12L) << c.name;
    EXPECT_NEAR(Deg(FixToArcDistance(Fix(10, 100), arc)), 14.1, 0.05) << "about 14.1 deg";
    EXPECT_EQ(ErrorText([&] { FixToArcDistance(NorthPole, arc); }), "Same or opposing fixes");
}

TEST_F(GreatArcs, ArcToArcDistance) {
    const auto arc = [](long double lat1, long double lon1, long double lat2, long double lon2) {
        return BuildArc(Fix(lat1, lon1), Fix(lat2, lon2));
    };
    const struct {
        const char* name;
        GreatArc x, y;
        long double want;
    } cases[] = {
        {"one circle, apart", arc(0, 0, 0, 10), arc(0, 20, 0, 30), Rad(10)},
        {"one circle, apart, reversed", arc(0, 30, 0, 20), arc(0, 10, 0, 0), Rad(10)},
        {"one circle, overlapping", arc(0, 0, 0, 20), arc(0, 10, 0, 30), 0},
        {"one circle, touching", arc(0, 0, 0, 10), arc(0, 10, 0, 20), 0},
        {"one circle, one inside the other", arc(0, 0, 0, 40), arc(0, 10, 0, 20), 0},
        {"crossing", arc(0, 0, 0, 20), arc(-10, 10, 10, 10), 0},
        {"crossing, reversed", arc(-10, 10, 10, 10), arc(0, 20, 0, 0), 0},
        {"meridian ends short of the equator", arc(0, 0, 0, 20), arc(5, 10, 30, 10), Rad(5)},
        {"meridian beside the end", arc(0, 0, 0, 20), arc(-10, 25, 10, 25), Rad(5)},
        {"end to end", arc(0, 0, 0, 20), arc(0, 30, 10, 40), Rad(10)},
    };
    for (const auto& c : cases) {
        EXPECT_NEAR(ArcToArcDistance(c.x, c.y), c.want, 1e-11L) << c.name;
        EXPECT_NEAR(ArcToArcDistance(c.y, c.x), c.want, 1e-11L) << c.name << " (swapped)";
    }
}

TEST_F(GreatArcs, ArcToArcClosest) {
    const auto arc = [](long double lat1, long double lon1, long double lat2, long double lon2) {
        return BuildArc(Fix(lat1, lon1), Fix(lat2, lon2));
    };
    // The points on x and on y; swapped, the same two points the other way round.
    const struct {
        const char* name;
        GreatArc x, y;
        Vector onX, onY;
        long double want;
    } cases[] = {
        {"one circle, apart: the nearer ends", arc(0, 0, 0, 10), arc(0, 20, 0, 30), Fix(0, 10), Fix(0, 20),
         Rad(10)},
        {"one circle, touching: the common end", arc(0, 0, 0, 10), arc(0, 10, 0, 20), Fix(0, 10), Fix(0, 10),
         0},
        {"one circle, one inside the other: an end of the inner one", arc(0, 0, 0, 40), arc(0, 10, 0, 20),
         Fix(0, 10), Fix(0, 10), 0},
        {"crossing: the crossing", arc(0, 0, 0, 20), arc(-10, 10, 10, 10), Fix(0, 10), Fix(0, 10), 0},
        {"an end and its foot point", arc(0, 0, 0, 20), arc(5, 10, 30, 10), Fix(0, 10), Fix(5, 10), Rad(5)},
        {"crossing circles, an end opposite an end", arc(0, 0, 0, 10), arc(0, -170, 20, -170), Fix(0, 0),
         Fix(20, -170), std::acos(std::cos(Rad(20)) * std::cos(Rad(170)))},
        {"one circle, an end opposite an end", arc(0, 0, 0, 10), arc(0, -170, 0, -150), Fix(0, 0),
         Fix(0, -150), Rad(150)},
    };
    for (const auto& c : cases) {
        ClosestPoints got{};
        EXPECT_NO_THROW(got = ArcToArcClosest(c.x, c.y)) << c.name;
        EXPECT_TRUE(Near(got.First, c.onX, 1e-12L)) << c.name;
        EXPECT_TRUE(Near(got.Second, c.onY, 1e-12L)) << c.name;
        EXPECT_NEAR(got.Distance, c.want, 1e-11L) << c.name;
        EXPECT_NO_THROW(got = ArcToArcClosest(c.y, c.x)) << c.name;
        EXPECT_TRUE(Near(got.First, c.onY, 1e-12L)) << c.name << " (swapped)";
        EXPECT_TRUE(Near(got.Second, c.onX, 1e-12L)) << c.name << " (swapped)";
        EXPECT_NEAR(got.Distance, c.want, 1e-11L) << c.name << " (swapped)";
    }

    // Antipodal middles on one circle: the two pairs of facing ends are equally near, and either is
    // the distance apart.
    ClosestPoints got{};
    EXPECT_NO_THROW(got = ArcToArcClosest(arc(0, 0, 0, 10), arc(0, 175, 0, -165)));
    EXPECT_NEAR(got.Distance, Rad(165), 1e-11L);
    EXPECT_NEAR(ArcDistance(got.First, got.Second), got.Distance, 1e-11L);
    EXPECT_NEAR(FixToArcDistance(got.First, arc(0, 0, 0, 10)), 0, 1e-12L);
    EXPECT_NEAR(FixToArcDistance(got.Second, arc(0, 175, 0, -165)), 0, 1e-12L);
}

TEST_F(GreatArcs, ArcIntersection) {
    const GreatArc equator = BuildArc(Fix(0, 0), Fix(0, 20));
    const GreatArc meridian = BuildArc(Fix(-10, 10), Fix(10, 10));
    EXPECT_TRUE(Near(ArcIntersection(equator, meridian), Fix(0, 10), 1e-12L)) << "not its antipode";
    EXPECT_TRUE(Near(ArcIntersection(meridian, equator), Fix(0, 10), 1e-12L)) << "the same point swapped";

    // Circles that cross outside both arcs: the crossing on the side of the middles.
    const GreatArc east = BuildArc(Fix(10, 60), Fix(30, 70));
    const Vector crossing = ArcIntersection(equator, east);
    EXPECT_NEAR(GeocentricLatitude(crossing), 0, 1e-12L);
    EXPECT_GT(DotProduct(crossing, Midpoint(equator.Middle, east.Middle)), 0);
    EXPECT_EQ(ArcPosition(crossing, equator), NearFinish);

    EXPECT_EQ(ErrorText([&] { ArcIntersection(equator, BuildArc(Fix(0, 100), Fix(0, 120))); }),
              "Same or opposing fixes")
        << "one circle";
    EXPECT_EQ(ErrorText([&] { ArcIntersection(equator, BuildArc(Fix(-10, -170), Fix(10, -170))); }),
              "Same or opposing fixes")
        << "opposite middles";
}

} // namespace
