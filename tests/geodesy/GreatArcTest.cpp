#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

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

// A fix as the store keeps it: the vector of its latitude and longitude in degrees, normalised.
Vector StoredFix(long double latDeg, long double lonDeg) {
    Vector v;
    SetUnitVector(Fix(latDeg, lonDeg), v);
    return v;
}

// FootPoint as it was formed everywhere before the fixes near the circle's pole got their own form: the
// pole scaled by the dot product and rounded, subtracted, normalised.
Vector FootPointByScaledPole(const Vector& p, const GreatArc& arc) {
    const long double k = DotProduct(p, arc.Pole);
    Vector foot = SubtractVectors(p, ScaleVector(arc.Pole, k));
    Normalize(foot);
    return foot;
}

// The distance from p to the circle of the arc from a to b, worked out apart from the engine: pi/2 less
// the angle between p and the circle's exact pole (the cross product of the stored ends, unrounded),
// from the arctangent of the cross and dot products, well conditioned everywhere.
long double DistanceToCircle(const Vector& a, const Vector& b, const Vector& p) {
    const long double ax = a.x, ay = a.y, az = a.z;
    const long double gx = ay * b.z - az * b.y, gy = az * b.x - ax * b.z, gz = ax * b.y - ay * b.x;
    const long double px = p.x, py = p.y, pz = p.z;
    const long double cx = py * gz - pz * gy, cy = pz * gx - px * gz, cz = px * gy - py * gx;
    const long double dot = px * gx + py * gy + pz * gz;
    return HalfPi - std::atan2(std::sqrt(cx * cx + cy * cy + cz * cz), std::fabs(dot));
}

// The foot point and the fix are stored to 40 bits (Vector.h), each of unit length only to about 1e-12,
// and the distance between them comes from their rounded chord: a few 1e-12 rad (20 micrometres) is the
// floor of any form.
constexpr long double FootFloor = 5e-12L;

// Near the circle's pole the distance to the circle is well conditioned (pi/2 less the angle to the
// pole) although the foot point is not. Subtracting the rounded scaled pole put the foot e / sin(angle)
// off the circle, e being the rounding of the pole's length and of the scaled pole: the first two rows
// were 2.4 m short, the third 0.47 m, the fourth 0.14 mm. The references are 50-digit values made with
// python3's mpmath (60 digits working precision) from the decimal degrees as written: the unit vectors of the
// three points, the unit normal of the first two, d = asin(|p . normal|).
TEST_F(GreatArcs, FootPointNearTheCirclesPoleKeepsTheDistance) {
    const struct {
        const char* name;
        long double lat1, lon1, lat2, lon2, lat, lon;
        long double want; // radians
    } cases[] = {
        {"11 m from the pole", 23.550133263798L, 17.630974116889L, -6.939005175007L, 28.128219353560L,
         18.143914171396L, 115.842631789374L, 1.5707945814656316750756533993532483472292845485689L},
        {"11 m from the opposite pole", 23.550133263798L, 17.630974116889L, -6.939005175007L,
         28.128219353560L, -18.143914171396L, -64.157368210626L,
         1.5707945814656316750756533993532483472292845485689L},
        {"7.8 m from the pole, just outside the same-or-opposing tolerance", 40, -10, 35, 50,
         48.028321011076L, -168.882527347735L, 1.5707951050644156923251479424603923275467899826567L},
        {"111 km from the pole", 40, -10, 35, 50, 47.028391011076L, -168.882527347735L,
         1.5533430342749487925866186216186167314632003144136L},
    };
    for (const auto& c : cases) {
        const Vector p = StoredFix(c.lat, c.lon);
        const GreatArc arc = BuildArc(StoredFix(c.lat1, c.lon1), StoredFix(c.lat2, c.lon2));
        const Vector foot = FootPoint(p, arc);
        EXPECT_NEAR(VectorLength(foot), 1, 2e-12L) << c.name;
        EXPECT_NEAR(DotProduct(foot, arc.Pole), 0, FootFloor) << c.name << ": on the circle";
        EXPECT_NEAR(ArcDistance(foot, p), c.want, FootFloor) << c.name;
    }
}

// Fixes spread over the globe against arcs of every length, and fixes placed from the edge of the zone
// around the circle's pole (NearAxisCosine) out to the circle, both sides. Fixed seed.
struct FootCase {
    GreatArc Arc;
    Vector P;
};

std::vector<FootCase> FootCases() {
    std::mt19937_64 rng(1618);
    std::uniform_real_distribution<long double> unit(-1, 1), angle(-Pi, Pi),
        exponent(-5.5L, std::log10(3.1L));
    const long double zoneEdge = std::acos(NearAxisCosine);
    std::uniform_real_distribution<long double> nearZone(-12, std::log10(HalfPi - zoneEdge));
    std::uniform_real_distribution<long double> inZone(std::log10(1.2e-6L), std::log10(zoneEdge));
    const auto anywhere = [&] {
        Vector v;
        SetUnitVector(VectorFromGeocentric(std::asin(unit(rng)), angle(rng)), v);
        return v;
    };
    // Away from the pole by `from`, in a random direction, on a random side.
    const auto fromPole = [&](const GreatArc& arc, long double from) {
        const SineCosine turn = SinCos(angle(rng)), off = SinCos(from);
        const long double side = unit(rng) < 0 ? -1 : 1;
        Vector p;
        SetUnitVector(
            Vector::Rounded(
                side * arc.Pole.x * off.Cos + off.Sin * (arc.Start.x * turn.Cos + arc.Ahead.x * turn.Sin),
                side * arc.Pole.y * off.Cos + off.Sin * (arc.Start.y * turn.Cos + arc.Ahead.y * turn.Sin),
                side * arc.Pole.z * off.Cos + off.Sin * (arc.Start.z * turn.Cos + arc.Ahead.z * turn.Sin)),
            p);
        return p;
    };
    std::vector<FootCase> cases;
    while (cases.size() < 120000) {
        const Vector a = anywhere();
        if (IsPole(a))
            continue;
        Vector b = Destination(a, std::pow(10.0L, exponent(rng)), angle(rng));
        Normalize(b);
        if (SameOrOpposing(a, b, SameOrOpposite))
            continue;
        const GreatArc arc = BuildArc(a, b);
        cases.push_back({arc, anywhere()});
        cases.push_back({arc, fromPole(arc, zoneEdge + std::pow(10.0L, nearZone(rng)))});
        cases.push_back({arc, fromPole(arc, std::pow(10.0L, inZone(rng)))});
    }
    return cases;
}

// Outside the zone around the circle's pole every foot point is, bit for bit, the one formed through the
// rounded scaled pole; inside it the distance to the foot is at the storage floor, which the old form
// missed by up to 1.8e-12 / sin(angle to the pole).
TEST_F(GreatArcs, FootPointOutsideThePoleZoneIsTheScaledPoleFormBitForBit) {
    long outside = 0, inside = 0;
    std::string firstMismatch;
    long double worstInside = 0;
    for (const auto& [arc, p] : FootCases()) {
        if (SameOrOpposing(arc.Pole, p, SameOrOpposite))
            continue;
        const Vector got = FootPoint(p, arc);
        if (std::fabs(DotProduct(p, arc.Pole)) < NearAxisCosine) {
            ++outside;
            const Vector old = FootPointByScaledPole(p, arc);
            if (std::memcmp(&got, &old, sizeof got) != 0 && firstMismatch.empty())
                firstMismatch = std::to_string(static_cast<double>(DotProduct(p, arc.Pole)));
        } else {
            ++inside;
            worstInside = std::max(
                worstInside, std::fabs(ArcDistance(got, p) - DistanceToCircle(arc.Start, arc.Finish, p)));
        }
    }
    EXPECT_EQ(firstMismatch, "") << "a foot point outside the zone changed, at p . pole = " << firstMismatch;
    EXPECT_GT(outside, 75000);
    EXPECT_GT(inside, 35000);
    EXPECT_LE(worstInside, FootFloor);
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
