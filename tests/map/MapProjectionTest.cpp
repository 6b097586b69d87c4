// The map's projections and the clipping of paths: where directions land on the screen, what is
// hidden, how paths are cut at the globe's limb and at the flat map's seam, and how the view turns.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "map/MapProjection.h"
#include "map/SpherePaths.h"

namespace {

constexpr double DPi = std::numbers::pi;
constexpr double Deg = DPi / 180;

Direction At(double latDeg, double lonDeg) {
    return DirectionFromLatLon(latDeg * Deg, lonDeg * Deg);
}

constexpr int W = 1000, H = 800;

MapProjection Globe(double latDeg, double lonDeg, double zoom = 1) {
    return MapProjection(ProjectionKind::Orthographic, latDeg * Deg, lonDeg * Deg, zoom, W, H);
}
MapProjection Flat(double latDeg, double lonDeg, double zoom = 1) {
    return MapProjection(ProjectionKind::Equirectangular, latDeg * Deg, lonDeg * Deg, zoom, W, H);
}

struct PointCase {
    std::string name;
    MapProjection view;
    Direction d;
    bool visible;
    double x, y; // expected pixel when visible
};

TEST(MapProjection, PointsLandWhereTheProjectionPutsThem) {
    const double r = 0.45 * H;      // the globe's radius at zoom 1
    const double s = W / (2 * DPi); // pixels per radian of the flat map at zoom 1 (width decides)
    const std::vector<PointCase> cases = {
        {"globe centre", Globe(30, 40), At(30, 40), true, W / 2.0, H / 2.0},
        {"globe: 90 deg east of the centre on the equator is on the right limb", Globe(0, 0), At(0, 90), true,
         W / 2.0 + r, H / 2.0},
        {"globe: the North Pole seen from the equator is at the top", Globe(0, 10), At(90, 0), true, W / 2.0,
         H / 2.0 - r},
        {"globe: 30 deg west at 0 lat", Globe(0, 0), At(0, -30), true, W / 2.0 - r * 0.5, H / 2.0},
        {"globe: the antipode of the centre is hidden", Globe(30, 40), At(-30, -140), false, 0, 0},
        {"globe: a point 91 deg away is hidden", Globe(0, 0), At(0, 91), false, 0, 0},
        {"globe zoomed 4 times: 10 deg north", Globe(0, 0, 4), At(10, 0), true, W / 2.0,
         H / 2.0 - 4 * r * std::sin(10 * Deg)},
        {"flat centre", Flat(0, 0), At(0, 0), true, W / 2.0, H / 2.0},
        {"flat: 90 E 45 N", Flat(0, 0), At(45, 90), true, W / 2.0 + s * DPi / 2, H / 2.0 - s * DPi / 4},
        {"flat centred on 170 E: 170 W lies 20 deg to the right", Flat(0, 170), At(0, -170), true,
         W / 2.0 + s * 20 * Deg, H / 2.0},
        {"flat: the far side is shown", Flat(0, 0), At(-60, -120), true, W / 2.0 - s * 120 * Deg,
         H / 2.0 + s * 60 * Deg},
        {"flat centred at 20 N", Flat(20, 0), At(20, 0), true, W / 2.0, H / 2.0},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenPoint p{-1, -1};
        ASSERT_EQ(c.view.Project(c.d, p), c.visible);
        if (c.visible) {
            EXPECT_NEAR(p.x, c.x, 1e-9);
            EXPECT_NEAR(p.y, c.y, 1e-9);
        }
    }
}

TEST(MapProjection, UnprojectInvertsProject) {
    for (const MapProjection& view : {Globe(35, -120), Globe(-89, 0, 3), Flat(0, 150), Flat(-30, -60, 2)}) {
        for (const Direction& d : {At(35, -120), At(20, -100), At(-80, 10), At(10, 170), At(-45, -50)}) {
            ScreenPoint p;
            if (!view.Project(d, p))
                continue;
            if (p.x < 0 || p.x > W || p.y < 0 || p.y > H)
                continue;
            Direction back;
            ASSERT_TRUE(view.Unproject(p, back));
            EXPECT_NEAR(back.x, d.x, 1e-9);
            EXPECT_NEAR(back.y, d.y, 1e-9);
            EXPECT_NEAR(back.z, d.z, 1e-9);
        }
    }
    Direction d;
    EXPECT_FALSE(Globe(0, 0).Unproject({0, 0}, d)) << "the corner is off the globe";
    EXPECT_FALSE(Flat(0, 0, 1).Unproject({W / 2.0, 1}, d)) << "above the North Pole";
}

// The distance from p to the nearest point of the polylines.
double DistanceToPaths(const std::vector<ScreenPath>& paths, const ScreenPoint& p) {
    double best = 1e300;
    for (const ScreenPath& path : paths)
        for (std::size_t i = 1; i < path.size(); ++i) {
            const ScreenPoint a = path[i - 1], b = path[i];
            const double dx = b.x - a.x, dy = b.y - a.y, len2 = dx * dx + dy * dy;
            double t = len2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / len2 : 0;
            t = std::clamp(t, 0.0, 1.0);
            best = std::min(best, std::hypot(a.x + t * dx - p.x, a.y + t * dy - p.y));
        }
    return best;
}

TEST(MapProjection, AGreatCirclePassesThroughItsPoints) {
    // The circle through two fixes, sampled every degree, passes within a fraction of a pixel of both
    // fixes and of their midpoint on either projection, though it is a curve on both.
    const Direction a = At(40, -74), b = At(51.5, 0);
    const Direction mid = Normalized(Direction{a.x + b.x, a.y + b.y, a.z + b.z});
    const Direction pole =
        Normalized(Direction{a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x});
    for (const MapProjection& view : {Globe(45, -37), Flat(0, 0), Flat(10, -100, 2)}) {
        std::vector<ScreenPath> paths;
        view.ProjectPath(SampleCircle(pole, 1 * Deg), paths);
        ASSERT_FALSE(paths.empty());
        for (const Direction& d : {a, b, mid}) {
            ScreenPoint p;
            ASSERT_TRUE(view.Project(d, p));
            EXPECT_LT(DistanceToPaths(paths, p), 0.2);
        }
    }
}

TEST(MapProjection, PathsAreCutAtTheLimb) {
    // The equator seen from 30 N above 0 E: only the half from 90 W to 90 E is drawn, one piece ending on
    // the limb at both sides; nothing of it is drawn through the hidden half.
    const MapProjection view = Globe(30, 0);
    std::vector<ScreenPath> paths;
    view.ProjectPath(SampleCircle(Direction{0, 0, 1}, 1 * Deg), paths);
    double minX = 1e9, maxX = -1e9;
    const ScreenPoint c = view.Centre();
    for (const ScreenPath& path : paths)
        for (const ScreenPoint& p : path) {
            EXPECT_LE(std::hypot(p.x - c.x, p.y - c.y), view.Scale() + 1e-9);
            EXPECT_GE(p.y, c.y - 1e-9) << "the visible equator lies below the centre";
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
        }
    EXPECT_NEAR(minX, c.x - view.Scale(), 1e-6);
    EXPECT_NEAR(maxX, c.x + view.Scale(), 1e-6);
    // A path wholly behind the globe gives nothing; one leaving and coming back gives two pieces.
    paths.clear();
    view.ProjectPath(SampleArc(At(-10, 170), At(-20, -170), Deg), paths);
    EXPECT_TRUE(paths.empty());
    paths.clear();
    view.ProjectPath({At(0, 0), At(0, 80), At(0, 100), At(0, 120), At(0, 100), At(0, 80), At(0, 60)}, paths);
    ASSERT_EQ(paths.size(), 2u);
}

TEST(MapProjection, PathsAreSplitAtTheSeam) {
    // A leg from 10 N 170 E to 20 N 170 W crosses the antimeridian: centred on 0 E the flat map draws it
    // as two pieces, each ending at an edge at the same latitude, and nothing across the map.
    const MapProjection view = Flat(0, 0);
    std::vector<ScreenPath> paths;
    view.ProjectPath(SampleArc(At(10, 170), At(20, -170), Deg), paths);
    ASSERT_EQ(paths.size(), 2u);
    const double left = W / 2.0 - view.Scale() * DPi, right = W / 2.0 + view.Scale() * DPi;
    EXPECT_NEAR(paths[0].back().x, right, 1e-9);
    EXPECT_NEAR(paths[1].front().x, left, 1e-9);
    EXPECT_NEAR(paths[0].back().y, paths[1].front().y, 1e-9);
    for (const ScreenPath& path : paths)
        for (std::size_t i = 1; i < path.size(); ++i)
            EXPECT_LT(std::fabs(path[i].x - path[i - 1].x), view.Scale() * 2 * Deg);
    // A meridian from the South Pole to the North Pole is one vertical line at its longitude, poles
    // included.
    paths.clear();
    view.ProjectPath(SampleArc(Direction{0, 0, -1}, At(0, 60), Deg), paths);
    view.ProjectPath(SampleArc(At(0, 60), Direction{0, 0, 1}, Deg), paths);
    ASSERT_EQ(paths.size(), 2u);
    for (const ScreenPath& path : paths)
        for (const ScreenPoint& p : path)
            EXPECT_NEAR(p.x, W / 2.0 + view.Scale() * 60 * Deg, 1e-6);
    // Centred on 180 the same leg is one piece through the middle.
    paths.clear();
    Flat(0, 180).ProjectPath(SampleArc(At(10, 170), At(20, -170), Deg), paths);
    ASSERT_EQ(paths.size(), 1u);
}

TEST(MapProjection, DraggingTurnsTheGlobeAndSlidesTheMap) {
    // Dragging to the right by a quarter of the globe's radius in radians turns the view west.
    const MapProjection globe = Globe(0, 0);
    const MapProjection turned = globe.Dragged(globe.Scale() * 10 * Deg, 0);
    EXPECT_NEAR(turned.CentreLon(), -10 * Deg, 1e-12);
    // Dragging down shows the north; the centre's latitude stops at the pole.
    EXPECT_NEAR(globe.Dragged(0, globe.Scale() * 20 * Deg).CentreLat(), 20 * Deg, 1e-12);
    EXPECT_NEAR(globe.Dragged(0, globe.Scale() * 3).CentreLat(), DPi / 2, 1e-12);
    // Longitude wraps into (-pi, pi].
    EXPECT_NEAR(Flat(0, 175).Dragged(-Flat(0, 175).Scale() * 10 * Deg, 0).CentreLon(), -175 * Deg, 1e-12);
    // Zoom stays within its limits.
    EXPECT_EQ(globe.Zoomed(0.1).Zoom(), MinZoom);
    EXPECT_EQ(globe.Zoomed(1000).Zoom(), MaxZoom);
    const MapProjection centred = globe.CentredOn(At(-33, 151));
    EXPECT_NEAR(centred.CentreLat(), -33 * Deg, 1e-12);
    EXPECT_NEAR(centred.CentreLon(), 151 * Deg, 1e-12);
}

} // namespace
