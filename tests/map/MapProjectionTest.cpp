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
MapProjection Chart(double latDeg, double lonDeg, double zoom = 1, int width = W, int height = H) {
    return MapProjection(ProjectionKind::Mercator, latDeg * Deg, lonDeg * Deg, zoom, width, height);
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

// The chart: x = W/2 + s * (lon - lon0), y = H/2 - s * (psi(lat) - psi(lat0)), psi the isometric
// latitude, s = W / (2 pi) * zoom.
TEST(MercatorChart, PointsLandWhereTheChartPutsThem) {
    const double s = W / (2 * DPi);
    const auto psi = [](double latDeg) { return std::log(std::tan(DPi / 4 + latDeg * Deg / 2)); };
    const std::vector<PointCase> cases = {
        {"centre", Chart(0, 0), At(0, 0), true, W / 2.0, H / 2.0},
        {"60 N 30 E", Chart(0, 0), At(60, 30), true, W / 2.0 + s * 30 * Deg, H / 2.0 - s * psi(60)},
        {"60 S is as far below as 60 N is above", Chart(0, 0), At(-60, -30), true, W / 2.0 - s * 30 * Deg,
         H / 2.0 + s * psi(60)},
        {"the whole width is 360 deg: 180 W at the left edge", Chart(0, 0), At(0, -179.99999999), true, 0,
         H / 2.0},
        {"centred on 170 E: 170 W lies 20 deg to the right", Chart(10, 170), At(10, -170), true,
         W / 2.0 + s * 20 * Deg, H / 2.0},
        {"zoomed 3 times, centred at 50 N", Chart(50, 0, 3), At(55, 1), true, W / 2.0 + 3 * s * Deg,
         H / 2.0 - 3 * s * (psi(55) - psi(50))},
        {"85 N itself is shown", Chart(0, 0), At(85, 0), true, W / 2.0, H / 2.0 - s * psi(85)},
        {"beyond 85 N nothing is shown", Chart(0, 0), At(85.01, 0), false, 0, 0},
        {"beyond 85 S nothing is shown", Chart(0, 0), At(-89, 100), false, 0, 0},
        {"the pole is not shown", Chart(0, 0), Direction{0, 0, 1}, false, 0, 0},
    };
    for (const PointCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenPoint p{-1, -1};
        ASSERT_EQ(c.view.Project(c.d, p), c.visible);
        if (c.visible) {
            EXPECT_NEAR(p.x, c.x, 1e-6);
            EXPECT_NEAR(p.y, c.y, 1e-6);
        }
    }
    EXPECT_NEAR(Chart(0, 0).Scale(), s, 1e-12);
    EXPECT_NEAR(Chart(0, 0, 2).Scale(), 2 * s, 1e-12);
}

TEST(MercatorChart, UnprojectInvertsProject) {
    struct Case {
        std::string name;
        MapProjection view;
        Direction d;
    };
    const std::vector<Case> cases = {
        {"centre", Chart(0, 0), At(0, 0)},
        {"60 N", Chart(0, 0), At(60, 45)},
        {"near the top of the band", Chart(20, 0), At(84.9, -10)},
        {"near the bottom of the band", Chart(-20, 0), At(-84.9, 10)},
        {"across the antimeridian from the centre", Chart(30, 170), At(35, -175)},
        {"zoomed in far north", Chart(70, -40, 8), At(70.5, -41)},
        {"on a tall drawing", Chart(0, 100, 1, 400, 900), At(-75, -100)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScreenPoint p;
        ASSERT_TRUE(c.view.Project(c.d, p));
        Direction back;
        ASSERT_TRUE(c.view.Unproject(p, back));
        EXPECT_NEAR(back.x, c.d.x, 1e-9);
        EXPECT_NEAR(back.y, c.d.y, 1e-9);
        EXPECT_NEAR(back.z, c.d.z, 1e-9);
    }
    // Above the band's top edge there is nothing to unproject.
    const MapProjection tall = Chart(0, 0, 1, 400, 900);
    const ScreenBox band = tall.WorldBox();
    Direction d;
    EXPECT_TRUE(tall.Unproject({200, band.Top + 0.5}, d));
    EXPECT_NEAR(LatitudeOf(d), MercatorLimit, 0.01);
    EXPECT_FALSE(tall.Unproject({200, band.Top - 0.5}, d));
    EXPECT_FALSE(tall.Unproject({200, band.Top + band.Height + 0.5}, d));
}

TEST(MercatorChart, TheCentreKeepsTheViewWithinTheBand) {
    // At zoom 1 the band (2 psi(85) = 6.26 rad high) is taller than the drawing (800 px = 5.03 rad): the
    // chart can look north or south until the band's edge meets the drawing's.
    const MapProjection north = Chart(0, 0).CentredOn(At(70, 20));
    EXPECT_NEAR(north.WorldBox().Top, 0, 1e-9);
    EXPECT_LT(north.CentreLat(), 70 * Deg);
    EXPECT_NEAR(north.CentreLon(), 20 * Deg, 1e-12);
    EXPECT_NEAR(Chart(-89, 0).WorldBox().Top + Chart(-89, 0).WorldBox().Height, H, 1e-9);
    // Within the room the centre is where it is asked to be.
    EXPECT_NEAR(Chart(20, 0).CentreLat(), 20 * Deg, 1e-15);
    EXPECT_NEAR(Chart(70, 0, 4).CentreLat(), 70 * Deg, 1e-15);
    // A drawing taller than the band: the chart stays on the equator, the band in the middle.
    const MapProjection tall = Chart(40, 0, 1, 400, 900);
    EXPECT_EQ(tall.CentreLat(), 0);
    EXPECT_NEAR(tall.WorldBox().Top + tall.WorldBox().Height / 2, 450, 1e-9);
    EXPECT_NEAR(tall.WorldBox().Width, 400, 1e-9);
    // Zooming out brings the centre back into the room the lower zoom leaves.
    EXPECT_NEAR(Chart(70, 0, 4).Zoomed(1).WorldBox().Top, 0, 1e-9);
}

TEST(MercatorChart, DraggingSlidesTheChartUnderThePointer) {
    const MapProjection chart = Chart(10, 0, 2);
    ScreenPoint before, after;
    const Direction d = At(30, 15);
    ASSERT_TRUE(chart.Project(d, before));
    const MapProjection slid = chart.Dragged(-37, 55);
    ASSERT_TRUE(slid.Project(d, after));
    EXPECT_NEAR(after.x, before.x - 37, 1e-9);
    EXPECT_NEAR(after.y, before.y + 55, 1e-9);
    // Dragged far down, the chart stops where the band's top meets the drawing's.
    EXPECT_NEAR(chart.Dragged(0, 1e5).WorldBox().Top, 0, 1e-9);
    EXPECT_NEAR(chart.Dragged(0, -1e5).WorldBox().Top + chart.WorldBox().Height, H, 1e-9);
    // Longitude wraps into (-pi, pi].
    EXPECT_NEAR(Chart(0, 175).Dragged(-Chart(0, 175).Scale() * 10 * Deg, 0).CentreLon(), -175 * Deg, 1e-12);
}

TEST(MercatorChart, PathsAreCutAtTheSeamAndAtThe85DegreeParallels) {
    const MapProjection view = Chart(0, 0, 1, W, 1000); // the band (6.26 rad = 996 px) within the drawing
    const ScreenBox band = view.WorldBox();
    const double left = band.Left, right = band.Left + band.Width, top = band.Top,
                 bottom = band.Top + band.Height;
    // A leg across the antimeridian: two pieces ending at the edges at one height, no step across.
    std::vector<ScreenPath> paths;
    view.ProjectPath(SampleArc(At(10, 170), At(20, -170), Deg), paths);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_NEAR(paths[0].back().x, right, 1e-9);
    EXPECT_NEAR(paths[1].front().x, left, 1e-9);
    EXPECT_NEAR(paths[0].back().y, paths[1].front().y, 1e-9);
    // A meridian from pole to pole: one line from the band's bottom edge to its top, at its longitude.
    paths.clear();
    view.ProjectPath(SampleArc(Direction{0, 0, -1}, At(0, 60), Deg), paths);
    view.ProjectPath(SampleArc(At(0, 60), Direction{0, 0, 1}, Deg), paths);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_NEAR(paths[0].front().y, bottom, 1e-9);
    EXPECT_NEAR(paths[1].back().y, top, 1e-9);
    for (const ScreenPath& path : paths)
        for (const ScreenPoint& p : path)
            EXPECT_NEAR(p.x, W / 2.0 + view.Scale() * 60 * Deg, 1e-6);
    // Over the pole and down the other side: two pieces, each ending on the top edge; nothing drawn
    // between them, nothing above the band.
    paths.clear();
    view.ProjectPath(SampleArc(At(80, -30), At(80, 150), Deg), paths);
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_NEAR(paths[0].back().y, top, 1e-9);
    EXPECT_NEAR(paths[1].front().y, top, 1e-9);
    // Across the seam and out of the band near the pole at once: a great circle tilted 87 deg, whose top
    // is on the seam. Every piece stays within the band, and no step jumps across the chart.
    paths.clear();
    view.ProjectPath(SampleCircle(At(3, 0), Deg), paths);
    ASSERT_GE(paths.size(), 2u);
    for (const ScreenPath& path : paths) {
        for (const ScreenPoint& p : path) {
            EXPECT_GE(p.y, top - 1e-9);
            EXPECT_LE(p.y, bottom + 1e-9);
            EXPECT_GE(p.x, left - 1e-9);
            EXPECT_LE(p.x, right + 1e-9);
        }
        for (std::size_t i = 1; i < path.size(); ++i)
            EXPECT_LT(std::hypot(path[i].x - path[i - 1].x, path[i].y - path[i - 1].y), view.Scale() * 0.2);
    }
    // Wholly beyond the band: nothing.
    paths.clear();
    view.ProjectPath(SampleArc(At(86, 0), At(87, 40), Deg), paths);
    EXPECT_TRUE(paths.empty());
}

TEST(MercatorChart, ARhumbLineIsStraight) {
    // Points of the loxodrome of constant course c from (lat0, lon0): lon = lon0 + tan(c) (psi - psi0).
    // On the chart they lie on one straight line, through the start at the angle of the course.
    for (const double courseDeg : {30.0, 65.0, -50.0, 135.0}) {
        SCOPED_TRACE(courseDeg);
        const double lat0 = -20 * Deg, lon0 = -60 * Deg, psi0 = IsometricLatitude(lat0);
        const double k = std::tan(courseDeg * Deg);
        const double sign = std::cos(courseDeg * Deg) > 0 ? 1 : -1;
        std::vector<Direction> rhumb;
        for (int i = 0; i <= 40; ++i) {
            const double lat = lat0 + sign * i * 1.5 * Deg;
            rhumb.push_back(DirectionFromLatLon(lat, lon0 + k * (IsometricLatitude(lat) - psi0)));
        }
        const MapProjection view = Chart(0, -30 * Deg, 0.5);
        std::vector<ScreenPath> paths;
        view.ProjectPath(rhumb, paths);
        ASSERT_EQ(paths.size(), 1u);
        const ScreenPath& line = paths[0];
        const ScreenPoint a = line.front(), b = line.back();
        const double len = std::hypot(b.x - a.x, b.y - a.y);
        ASSERT_GT(len, 100);
        for (const ScreenPoint& p : line)
            EXPECT_NEAR(((b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x)) / len, 0, 1e-6);
        // Clockwise from north, as a bearing drawn on the chart: east is +x, north is -y.
        EXPECT_NEAR(std::atan2(b.x - a.x, a.y - b.y), courseDeg * Deg, 1e-9);
    }
}

} // namespace
