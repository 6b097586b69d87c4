// The map window off screen, checked on the pixels it draws: a fix at the centre of the view on the
// centre pixel, a great circle through two fixes and their midpoint, a path split at the antimeridian,
// nothing drawn behind the globe, a rhumb line straight on the Mercator chart and curved elsewhere, a
// route's waypoints and a great circle's vertex, names where there is room, selection both ways, hovering,
// dragging and zooming, the graticule, missing and broken coastline files, export to PNG and SVG, and the
// Mercator chart.
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWheelEvent>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "coordtext/FixNames.h"
#include "fixdb/FixDB.h"
#include "geodesy/Coordinates.h"
#include "geodesy/Rhumb.h"
#include "map/Coastlines.h"
#include "map/Tc_Map.h"
#include "map/Tc_MapView.h"
#include "operations/RecordGeometry.h"
#include "settings/DisplaySettings.h"
#include "tests/support/CoreState.h"

namespace {

constexpr double Deg = std::numbers::pi / 180;
constexpr int W = 480, H = 360;

Vector At(double lat, double lon) {
    return VectorFromGeocentric(lat * Deg, lon * Deg);
}

void AddFix(TFixDB& db, const char* name, double lat, double lon) {
    FixRecord r;
    SetFix(At(lat, lon), name, r);
    db.Add(r);
}

bool Close(QRgb p, const QColor& c, int tolerance) {
    return std::abs(qRed(p) - c.red()) <= tolerance && std::abs(qGreen(p) - c.green()) <= tolerance &&
           std::abs(qBlue(p) - c.blue()) <= tolerance;
}

// Whether a pixel within radius of (x, y) has nearly the colour c.
bool ColourNear(const QImage& image, double x, double y, const QColor& c, int radius = 1,
                int tolerance = 40) {
    const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = cx + dx, py = cy + dy;
            if (px >= 0 && py >= 0 && px < image.width() && py < image.height() &&
                Close(image.pixel(px, py), c, tolerance))
                return true;
        }
    return false;
}

// Whether a pixel within radius of (x, y) differs from the background colour.
bool InkNear(const QImage& image, double x, double y, const QColor& background, int radius = 1) {
    const int cx = static_cast<int>(std::lround(x)), cy = static_cast<int>(std::lround(y));
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx)
            if (!Close(image.pixel(cx + dx, cy + dy), background, 5))
                return true;
    return false;
}

int CountColour(const QImage& image, const QColor& c, const QRect& area, int tolerance = 30) {
    int n = 0;
    for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
        for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x)
            n += Close(image.pixel(x, y), c, tolerance);
    return n;
}

ScreenPoint PixelOf(const TMapView& view, const Vector& v) {
    ScreenPoint p{-1, -1};
    view.Projection().Project(ToDirection(v), p);
    return p;
}

void SendMouse(QWidget* w, QEvent::Type type, QPointF at, Qt::MouseButton button, Qt::MouseButtons buttons) {
    QMouseEvent event(type, at, w->mapToGlobal(at), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

} // namespace

class MapViewTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { StartCoreAtDefaults(); }
    void init() {
        StartCoreAtDefaults();
        fixes = std::make_unique<TFixDB>();
        view = std::make_unique<TMapView>();
        view->resize(W, H);
        view->SetFixes(fixes.get());
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
    void cleanup() {
        view.reset();
        fixes.reset();
    }

    void fixAtTheCentreIsOnTheCentrePixel_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::newRow("globe over 30 N 40 E") << int(ProjectionKind::Orthographic) << 30.0 << 40.0;
        QTest::newRow("globe over the South Pole") << int(ProjectionKind::Orthographic) << -90.0 << 0.0;
        QTest::newRow("flat map on 0 N 170 W") << int(ProjectionKind::Equirectangular) << 0.0 << -170.0;
        QTest::newRow("flat map on 45 S 100 E") << int(ProjectionKind::Equirectangular) << -45.0 << 100.0;
    }
    void fixAtTheCentreIsOnTheCentrePixel() {
        QFETCH(int, kind);
        QFETCH(double, lat);
        QFETCH(double, lon);
        AddFix(*fixes, "HERE", lat, lon);
        view->SetProjectionKind(static_cast<ProjectionKind>(kind));
        view->SetView(lat * Deg, lon * Deg, 2);
        const QImage image = view->grab().toImage();
        QCOMPARE(image.pixelColor(W / 2, H / 2), MapColours::Fix);
        // Its name stands to the right of the dot.
        QVERIFY(CountColour(image, MapColours::Name, QRect(W / 2 + 3, H / 2 - 8, 60, 16)) > 5);
    }

    void greatCircleThroughTwoFixesAndTheirMidpoint_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<double>("zoom");
        // Seen from off the circle: a great circle through the globe's centre would be a straight line.
        QTest::newRow("globe") << int(ProjectionKind::Orthographic) << 10.0 << -60.0 << 1.0;
        QTest::newRow("globe zoomed") << int(ProjectionKind::Orthographic) << 30.0 << -40.0 << 1.5;
        QTest::newRow("flat map") << int(ProjectionKind::Equirectangular) << 0.0 << 0.0 << 1.0;
        QTest::newRow("flat map zoomed") << int(ProjectionKind::Equirectangular) << 45.0 << -40.0 << 2.0;
    }
    void greatCircleThroughTwoFixesAndTheirMidpoint() {
        QFETCH(int, kind);
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(double, zoom);
        // New York to London: far apart, so the circle is plainly curved on both projections.
        const Vector a = At(40.6, -73.8), b = At(51.5, -0.5);
        auto g = std::make_shared<RecordGeometry>();
        g->Arcs.push_back(GeometryArc{a, b, true});
        view->SetProjectionKind(static_cast<ProjectionKind>(kind));
        view->SetGeometry(g);
        view->SetView(lat * Deg, lon * Deg, zoom);
        const QImage image = view->grab().toImage();
        Vector mid = AddVectors(a, b);
        Normalize(mid);
        for (const Vector& v : {a, b, mid}) {
            const ScreenPoint p = PixelOf(*view, v);
            QVERIFY(p.x > 2 && p.y > 2 && p.x < W - 2 && p.y < H - 2);
            QVERIFY2(ColourNear(image, p.x, p.y, MapColours::Arc),
                     qPrintable(QString("at %1, %2").arg(p.x).arg(p.y)));
        }
        // The straight line between the fixes' pixels is not the curve: its middle misses the arc.
        const ScreenPoint pa = PixelOf(*view, a), pb = PixelOf(*view, b), pm = PixelOf(*view, mid);
        QVERIFY(std::hypot((pa.x + pb.x) / 2 - pm.x, (pa.y + pb.y) / 2 - pm.y) > 4);
        QVERIFY(!ColourNear(image, (pa.x + pb.x) / 2, (pa.y + pb.y) / 2, MapColours::Arc));
    }

    void pathAcrossTheAntimeridianIsSplit() {
        auto g = std::make_shared<RecordGeometry>();
        g->Legs.push_back(GeometryArc{At(10, 170), At(20, -170)});
        view->SetProjectionKind(ProjectionKind::Equirectangular);
        view->SetGeometry(g);
        view->SetView(0, 0, 1); // the seam at the edges
        const QImage image = view->grab().toImage();
        const MapProjection p = view->Projection();
        const double left = W / 2.0 - p.Scale() * std::numbers::pi,
                     right = W / 2.0 + p.Scale() * std::numbers::pi;
        // Both ends are drawn near the edges ...
        QVERIFY(CountColour(image, MapColours::Leg, QRect(int(right) - 12, 0, 12, H)) > 5);
        QVERIFY(CountColour(image, MapColours::Leg, QRect(int(left), 0, 12, H)) > 5);
        // ... and nothing crosses the map between them.
        QCOMPARE(CountColour(image, MapColours::Leg, QRect(int(left) + 40, 0, int(right - left) - 80, H)), 0);
    }

    // On the chart a rhumb line is the straight line from fix to fix: every pixel in its colour lies on
    // it, and it is drawn along it (dash-dotted: most of the way). A line that leaves the chart's band
    // ends at its top edge on that straight line.
    void rhumbLineIsStraightOnTheChart_data() {
        QTest::addColumn<double>("lat1");
        QTest::addColumn<double>("lon1");
        QTest::addColumn<double>("lat2");
        QTest::addColumn<double>("lon2");
        QTest::addColumn<double>("zoom");
        QTest::newRow("north-east across the Atlantic") << 20.0 << -60.0 << 55.0 << 10.0 << 3.0;
        QTest::newRow("south-west over the equator") << 25.0 << 40.0 << -30.0 << -20.0 << 2.0;
        QTest::newRow("north out of the band") << 60.0 << -40.0 << 89.0 << 40.0 << 1.0;
    }
    void rhumbLineIsStraightOnTheChart() {
        QFETCH(double, lat1);
        QFETCH(double, lon1);
        QFETCH(double, lat2);
        QFETCH(double, lon2);
        QFETCH(double, zoom);
        const Vector a = At(lat1, lon1), b = At(lat2, lon2);
        auto g = std::make_shared<RecordGeometry>();
        g->Rhumbs.push_back(GeometryArc{a, b});
        view->SetProjectionKind(ProjectionKind::Mercator);
        view->SetGeometry(g);
        view->SetView((lat1 + std::min(lat2, 60.0)) / 2 * Deg, (lon1 + lon2) / 2 * Deg, zoom);
        const QImage image = view->grab().toImage();
        // The straight line from the first fix's pixel along the course: on the chart dx : dy is
        // sin : -cos of the course. It ends at the second fix or at the band's top edge.
        const ScreenPoint pa = PixelOf(*view, a);
        const long double course = RhumbInverse(a, b).Course;
        const double ux = std::sin(double(course)), uy = -std::cos(double(course));
        ScreenPoint pb = PixelOf(*view, b);
        if (lat2 > 85)
            pb = ScreenPoint{pa.x + ux * (view->Projection().WorldBox().Top - pa.y) / uy,
                             view->Projection().WorldBox().Top};
        QVERIFY(pa.x > 2 && pa.y > 2 && pa.x < W - 2 && pa.y < H - 2);
        QVERIFY(pb.x > 2 && pb.y >= 0 && pb.x < W - 2 && pb.y < H - 2);
        const double length = std::hypot(pb.x - pa.x, pb.y - pa.y);
        QVERIFY(length > 100);
        int drawn = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                if (!Close(image.pixel(x, y), MapColours::Rhumb, 40))
                    continue;
                ++drawn;
                const double px = x + 0.5 - pa.x, py = y + 0.5 - pa.y;
                const double along = px * ux + py * uy, across = -px * uy + py * ux;
                QVERIFY2(std::fabs(across) < 2 && along > -2 && along < length + 2,
                         qPrintable(QString("pixel %1, %2: %3 across").arg(x).arg(y).arg(across)));
            }
        QVERIFY2(drawn > length / 2, qPrintable(QString("%1 drawn, %2 long").arg(drawn).arg(length)));
        int covered = 0;
        for (int i = 0; i <= 100; ++i)
            covered += ColourNear(image, pa.x + ux * length * i / 100, pa.y + uy * length * i / 100,
                                  MapColours::Rhumb);
        QVERIFY2(covered > 50, qPrintable(QString("%1 of 101").arg(covered)));
    }

    // A route on each projection: the rhumb line through its own points, a curve off the globe's and the
    // flat map's straight line between its fixes; the waypoints as dots smaller than a fix's and the
    // vertex as its marker, where the projection puts them.
    void routeWaypointsAndVertexWhereTheProjectionPutsThem_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<double>("lat");
        QTest::addColumn<double>("lon");
        QTest::addColumn<double>("zoom");
        QTest::newRow("globe") << int(ProjectionKind::Orthographic) << 55.0 << -40.0 << 1.0;
        QTest::newRow("flat map") << int(ProjectionKind::Equirectangular) << 50.0 << -40.0 << 2.0;
        QTest::newRow("chart") << int(ProjectionKind::Mercator) << 55.0 << -40.0 << 2.0;
    }
    void routeWaypointsAndVertexWhereTheProjectionPutsThem() {
        QFETCH(int, kind);
        QFETCH(double, lat);
        QFETCH(double, lon);
        QFETCH(double, zoom);
        const Vector a = At(40, -100), b = At(75, 20), vertex = At(70, -80);
        // Points away from the line, so that each dot is told apart from it.
        const Vector waypoints[] = {At(30, -60), At(33, -30), At(45, 0)};
        auto g = std::make_shared<RecordGeometry>();
        g->Rhumbs.push_back(GeometryArc{a, b});
        g->Waypoints.assign(std::begin(waypoints), std::end(waypoints));
        g->Vertex = vertex;
        view->SetProjectionKind(static_cast<ProjectionKind>(kind));
        view->SetGeometry(g);
        view->SetView(lat * Deg, lon * Deg, zoom);
        const QImage image = view->grab().toImage();
        // The line's own points are drawn; the farthest of them from the straight line between the fixes'
        // pixels shows how far the drawing bows.
        const RhumbResult line = RhumbInverse(a, b);
        const ScreenPoint pa = PixelOf(*view, a), pb = PixelOf(*view, b);
        const double chord = std::hypot(pb.x - pa.x, pb.y - pa.y), ux = (pb.x - pa.x) / chord,
                     uy = (pb.y - pa.y) / chord;
        int covered = 0;
        double bow = 0;
        ScreenPoint foot;
        for (int i = 1; i < 40; ++i) {
            const ScreenPoint p = PixelOf(*view, RhumbDestination(a, line.Course, line.Length * i / 40));
            QVERIFY(p.x > 2 && p.y > 2 && p.x < W - 2 && p.y < H - 2);
            covered += ColourNear(image, p.x, p.y, MapColours::Rhumb);
            const double along = (p.x - pa.x) * ux + (p.y - pa.y) * uy;
            const double across = std::fabs(-(p.x - pa.x) * uy + (p.y - pa.y) * ux);
            if (across > bow) {
                bow = across;
                foot = ScreenPoint{pa.x + ux * along, pa.y + uy * along};
            }
        }
        QVERIFY2(covered > 25, qPrintable(QString("%1 of 39").arg(covered)));
        if (kind == int(ProjectionKind::Mercator)) {
            QVERIFY2(bow < 0.5, qPrintable(QString::number(bow)));
        } else {
            QVERIFY2(bow > 10, qPrintable(QString::number(bow)));
            QVERIFY(!ColourNear(image, foot.x, foot.y, MapColours::Rhumb, 2));
        }
        for (const Vector& w : waypoints) {
            const ScreenPoint p = PixelOf(*view, w);
            QVERIFY(p.x > 8 && p.y > 8 && p.x < W - 8 && p.y < H - 8);
            QVERIFY(Close(image.pixel(int(p.x), int(p.y)), MapColours::Rhumb, 30));
            const int ink = CountColour(image, MapColours::Rhumb, QRect(int(p.x) - 4, int(p.y) - 4, 9, 9));
            QVERIFY2(ink < TMapView::DotSize * TMapView::DotSize, qPrintable(QString::number(ink)));
        }
        const ScreenPoint v = PixelOf(*view, vertex);
        QVERIFY(v.x > 8 && v.y > 8 && v.x < W - 8 && v.y < H - 8);
        QVERIFY(Close(image.pixel(int(v.x), int(v.y)), MapColours::Vertex, 30));
        QVERIFY(CountColour(image, MapColours::Vertex, QRect(0, 0, W, H)) > 15);
    }

    void nothingBehindTheGlobeIsDrawn() {
        AddFix(*fixes, "FRONT", 0, 0);
        AddFix(*fixes, "BACK", 0, 180);
        AddFix(*fixes, "BEHIND", 20, 150);
        auto g = std::make_shared<RecordGeometry>();
        g->Legs.push_back(GeometryArc{At(10, 170), At(-10, -170)});
        g->Results.push_back(At(0, 180));
        view->SetGeometry(g);   // turns the globe towards the geometry ...
        view->SetView(0, 0, 1); // ... and back
        const QImage image = view->grab().toImage();
        QCOMPARE(image.pixelColor(W / 2, H / 2), MapColours::Fix);
        const QRect front(W / 2 - 40, H / 2 - 20, 120, 40);
        QCOMPARE(CountColour(image, MapColours::Fix, QRect(0, 0, W, H)) -
                     CountColour(image, MapColours::Fix, front),
                 0);
        QCOMPARE(CountColour(image, MapColours::Leg, QRect(0, 0, W, H)), 0);
        QCOMPARE(CountColour(image, MapColours::Result, QRect(0, 0, W, H)), 0);
        // Turned round, the far side shows.
        view->SetView(0, 180 * Deg, 1);
        const QImage turned = view->grab().toImage();
        QVERIFY(CountColour(turned, MapColours::Leg, QRect(0, 0, W, H)) > 10);
        QVERIFY(ColourNear(turned, W / 2.0, H / 2.0, MapColours::Result, 2));
    }

    void namesOnlyWhereThereIsRoom() {
        AddFix(*fixes, "ALONE", 0, -40);
        AddFix(*fixes, "CROWD1", 0, 20);
        AddFix(*fixes, "CROWD2", 0.2, 20.2); // a pixel or so from CROWD1
        view->SetView(0, 0, 1);
        const QImage image = view->grab().toImage();
        const ScreenPoint alone = PixelOf(*view, At(0, -40)), crowd = PixelOf(*view, At(0, 20));
        const int aloneInk =
            CountColour(image, MapColours::Name, QRect(int(alone.x) + 3, int(alone.y) - 8, 80, 16));
        const int crowdInk =
            CountColour(image, MapColours::Name, QRect(int(crowd.x) + 3, int(crowd.y) - 10, 80, 20));
        QVERIFY(aloneInk > 5);
        // One name where two would overlap: about as much ink as one name of that length.
        QVERIFY2(crowdInk < aloneInk * 2, qPrintable(QString("%1 vs %2").arg(crowdInk).arg(aloneInk)));
    }

    void selectionBothWays() {
        AddFix(*fixes, "ONE", 0, 0);
        AddFix(*fixes, "TWO", 10, 20);
        AddFix(*fixes, "THREE", -15, -25);
        view->SetView(0, 0, 1);
        // Selected in the list: highlighted on the map.
        view->SetSelected(2);
        QImage image = view->grab().toImage();
        const ScreenPoint two = PixelOf(*view, At(10, 20));
        QCOMPARE(image.pixelColor(int(two.x), int(two.y)), MapColours::Selected);
        const ScreenPoint one = PixelOf(*view, At(0, 0));
        QCOMPARE(image.pixelColor(int(one.x), int(one.y)), MapColours::Fix);
        // Clicked on the map: the fix is asked for, whichever dot is hit.
        QSignalSpy clicked(view.get(), &TMapView::FixClicked);
        const ScreenPoint three = PixelOf(*view, At(-15, -25));
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(int(three.x) + 2, int(three.y) - 1));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.at(0).at(0).toInt(), 3);
        // A click on the empty ocean asks for nothing.
        QTest::mouseClick(view.get(), Qt::LeftButton, {}, QPoint(int(three.x) + 30, int(three.y) + 30));
        QCOMPARE(clicked.count(), 1);
        // Selecting a fix on the far side turns the globe to it.
        AddFix(*fixes, "FAR", 0, 170);
        view->SetSelected(4);
        QVERIFY(std::fabs(view->Projection().CentreLon() - 170 * Deg) < 1e-9);
    }

    void hoverShowsTheListLine() {
        AddFix(*fixes, "HOVER/GRP", 10, 10);
        view->SetView(0, 0, 1);
        const ScreenPoint p = PixelOf(*view, At(10, 10));
        QTest::mouseMove(view.get(), QPoint(int(p.x), int(p.y)));
        QTRY_COMPARE(view->HoverText(), QString::fromLatin1(ListLine(fixes->At(1))));
        QTest::mouseMove(view.get(), QPoint(int(p.x) + 40, int(p.y) + 40));
        QTRY_COMPARE(view->HoverText(), QString());
    }

    // Picking looks up the frame on screen once it is painted for the current view and store, and
    // projects the store itself otherwise: both give the same fix everywhere on the drawing, also for
    // dots just beyond its edges.
    void pickingFromThePaintedFrameAsFromTheStore_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("globe") << int(ProjectionKind::Orthographic);
        QTest::newRow("flat map") << int(ProjectionKind::Equirectangular);
    }
    void pickingFromThePaintedFrameAsFromTheStore() {
        QFETCH(int, kind);
        for (double lat = -40; lat <= 60; lat += 1.7)
            for (double lon = -45; lon <= 85; lon += 2.3)
                AddFix(*fixes, "GRID", lat, lon);
        view->Refresh();
        view->SetProjectionKind(static_cast<ProjectionKind>(kind));
        view->SetView(10 * Deg, 20 * Deg, 3);
        view->SetSelected(1000);
        QVERIFY(std::fabs(view->Projection().CentreLon() - 20 * Deg) < 1e-12); // no turn to the selection
        const auto picks = [this] {
            std::vector<int> found;
            for (int y = 0; y <= H; y += 4)
                for (int x = 0; x <= W; x += 4)
                    found.push_back(view->FixAt(QPointF(x + 0.5 * (y % 8 != 0), y)));
            return found;
        };
        const std::vector<int> fromStore = picks();
        QVERIFY(std::count_if(fromStore.begin(), fromStore.end(), [](int i) { return i > 0; }) > 1000);
        view->grab();
        QCOMPARE(picks(), fromStore);
        // A frame painted for another view or an earlier store is not used.
        const Vector moved = fixes->At(1000).Position;
        view->SetView(30 * Deg, 40 * Deg, 3);
        ScreenPoint p = PixelOf(*view, moved);
        QCOMPARE(view->FixAt(QPointF(p.x, p.y)), 1000);
        view->grab();
        FixRecord r = fixes->At(1000);
        SetFix(At(35, 45), "MOVED", r);
        fixes->Put(r, 1000);
        view->Refresh();
        p = PixelOf(*view, r.Position);
        QCOMPARE(view->FixAt(QPointF(p.x, p.y)), 1000);
    }

    void dragTurnsAndWheelZooms() {
        AddFix(*fixes, "ONE", 0, 0);
        view->SetView(0, 0, 1);
        QSignalSpy clicked(view.get(), &TMapView::FixClicked);
        const double scale = view->Projection().Scale();
        const QPointF start(W / 2.0, H / 2.0);
        SendMouse(view.get(), QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        SendMouse(view.get(), QEvent::MouseMove, start + QPointF(30, 0), Qt::NoButton, Qt::LeftButton);
        SendMouse(view.get(), QEvent::MouseMove, start + QPointF(60, -40), Qt::NoButton, Qt::LeftButton);
        SendMouse(view.get(), QEvent::MouseButtonRelease, start + QPointF(60, -40), Qt::LeftButton,
                  Qt::NoButton);
        QCOMPARE(clicked.count(), 0); // a drag that started on a dot does not select it
        QVERIFY(std::fabs(view->Projection().CentreLon() + 60 / scale) < 1e-12);
        QVERIFY(std::fabs(view->Projection().CentreLat() + 40 / scale) < 1e-12);
        // The fix moved with the globe under the pointer.
        const ScreenPoint moved = PixelOf(*view, At(0, 0));
        QVERIFY(std::fabs(moved.x - (start.x() + 60)) < 2);
        QWheelEvent wheel(start, view->mapToGlobal(start), QPoint(), QPoint(0, 240), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(view.get(), &wheel);
        QVERIFY(std::fabs(view->Projection().Zoom() - 1.5625) < 1e-12);
    }

    void graticuleEveryTenDegreesWhenZoomed() {
        view->SetProjectionKind(ProjectionKind::Equirectangular);
        view->SetView(0, 0, 1);
        // At 10 E, 5 N: ocean at zoom 1; a fine meridian at zoom 2. The 30 E meridian is drawn at both.
        const auto pixel = [this](double lat, double lon) { return PixelOf(*view, At(lat, lon)); };
        QImage image = view->grab().toImage();
        ScreenPoint p = pixel(5, 10);
        QVERIFY(!InkNear(image, p.x, p.y, MapColours::Ocean));
        p = pixel(5, 30);
        QVERIFY(InkNear(image, p.x, p.y, MapColours::Ocean));
        view->SetView(0, 0, 2);
        image = view->grab().toImage();
        p = pixel(5, 10);
        QVERIFY(InkNear(image, p.x, p.y, MapColours::Ocean));
        p = pixel(5, 15);
        QVERIFY(!InkNear(image, p.x, p.y, MapColours::Ocean));
    }

    // Back on the globe from the flat map, which shows the whole world from the equator, the view
    // centres on the record's geometry, shown before or while the flat map showed, or else on what the
    // globe looked at; not on latitude 0, where a record far north or south sits squashed at the limb.
    void globeComesBackCentredOnTheRecord_data() {
        QTest::addColumn<bool>("record");    // a record 60 deg north; else a globe turned to 50 N 100 W
        QTest::addColumn<bool>("whileFlat"); // the record shown while the flat map shows
        QTest::addColumn<double>("zoom");
        QTest::newRow("record shown on the globe") << true << false << 1.0;
        QTest::newRow("record shown on the flat map") << true << true << 1.0;
        QTest::newRow("record shown on the zoomed flat map") << true << true << 2.0;
        QTest::newRow("no record: where the globe looked") << false << false << 1.0;
        QTest::newRow("no record, zoomed: where the globe looked") << false << false << 2.0;
    }
    void globeComesBackCentredOnTheRecord() {
        QFETCH(bool, record);
        QFETCH(bool, whileFlat);
        QFETCH(double, zoom);
        QTemporaryDir dir;
        TMapWin win(dir.filePath(QStringLiteral("none.cst")).toStdString());
        win.resize(W + 20, H + 60);
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        TMapView* map = win.View();
        auto g = std::make_shared<RecordGeometry>();
        g->Legs.push_back(GeometryArc{At(60, 20), At(62, 50)});
        g->Results.push_back(At(61, 35));
        Direction expected = ToDirection(At(50, -100));
        map->SetView(LatitudeOf(expected), LongitudeOf(expected), zoom);
        if (record) {
            QVERIFY(GeometryCentre(*g, expected));
            if (!whileFlat)
                map->SetGeometry(g);
        }
        QTest::mouseClick(win.xFlat, Qt::LeftButton);
        QCOMPARE(map->Kind(), ProjectionKind::Equirectangular);
        if (record && whileFlat)
            map->SetGeometry(g);
        QTest::mouseClick(win.xGlobe, Qt::LeftButton);
        QCOMPARE(map->Kind(), ProjectionKind::Orthographic);
        const MapProjection p = map->Projection();
        QVERIFY2(std::fabs(p.CentreLat() - LatitudeOf(expected)) < 1e-9 &&
                     std::fabs(p.CentreLon() - LongitudeOf(expected)) < 1e-9,
                 qPrintable(QString("centre %1, %2").arg(p.CentreLat() / Deg).arg(p.CentreLon() / Deg)));
        QVERIFY(win.StatusText().contains(QString("Centre %1, %2")
                                              .arg(std::lround(LatitudeOf(expected) / Deg))
                                              .arg(std::lround(LongitudeOf(expected) / Deg))));
        if (record) { // the computed point drawn near the middle of the globe
            const ScreenPoint r = PixelOf(*map, g->Results[0]);
            QVERIFY(std::hypot(r.x - p.Centre().x, r.y - p.Centre().y) < 0.1 * p.Scale());
            QVERIFY(ColourNear(map->grab().toImage(), r.x, r.y, MapColours::Result, 2));
        }
    }

    // Dragging the flat map makes its centre the user's own: the globe comes back there.
    void globeComesBackWhereTheFlatMapWasDragged() {
        view->SetView(50 * Deg, -100 * Deg, 1);
        view->SetProjectionKind(ProjectionKind::Equirectangular);
        const QPointF start(W / 2.0, H / 2.0);
        SendMouse(view.get(), QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        SendMouse(view.get(), QEvent::MouseMove, start + QPointF(40, 20), Qt::NoButton, Qt::LeftButton);
        SendMouse(view.get(), QEvent::MouseButtonRelease, start + QPointF(40, 20), Qt::LeftButton,
                  Qt::NoButton);
        const MapProjection flat = view->Projection();
        QVERIFY(flat.CentreLat() > 0 && flat.CentreLat() < 20 * Deg);
        view->SetProjectionKind(ProjectionKind::Orthographic);
        QCOMPARE(view->Projection().CentreLat(), flat.CentreLat());
        QCOMPARE(view->Projection().CentreLon(), flat.CentreLon());
    }

    // The status line and the drawing agree on the zoom: the lines every 10 deg are drawn exactly when
    // the zoom it gives is 2.0 or more, however the zoom got there (three clicks of + make 1.953...).
    void fineGraticuleWhenTheStatusLineGivesItsZoom_data() {
        QTest::addColumn<int>("clicks"); // clicks of + from zoom 1, or -1 for the zoom below
        QTest::addColumn<double>("zoom");
        QTest::addColumn<QString>("shown");
        QTest::newRow("two clicks") << 2 << 0.0 << "1.6";
        QTest::newRow("three clicks") << 3 << 0.0 << "2.0";
        QTest::newRow("four clicks") << 4 << 0.0 << "2.4";
        QTest::newRow("just below 1.95") << -1 << 1.949 << "1.9";
        QTest::newRow("just above 1.95") << -1 << 1.951 << "2.0";
        QTest::newRow("exactly 2") << -1 << 2.0 << "2.0";
    }
    void fineGraticuleWhenTheStatusLineGivesItsZoom() {
        QFETCH(int, clicks);
        QFETCH(double, zoom);
        QFETCH(QString, shown);
        QTemporaryDir dir; // no coastlines: nothing but the graticule near the point looked at
        TMapWin win(dir.filePath(QStringLiteral("none.cst")).toStdString());
        win.resize(W + 20, H + 60);
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        QTest::mouseClick(win.xFlat, Qt::LeftButton);
        TMapView* map = win.View();
        map->SetView(0, 0, clicks < 0 ? zoom : 1);
        for (int i = 0; i < clicks; ++i)
            QTest::mouseClick(win.xZoomIn, Qt::LeftButton);
        const QString text = win.StatusText();
        QVERIFY2(text.endsWith(QStringLiteral("Zoom ") + shown), qPrintable(text));
        // A fine meridian at 10 E, 5 N; the 30 E meridian is always drawn.
        const QImage image = map->grab().toImage();
        ScreenPoint p = PixelOf(*map, At(5, 10));
        QCOMPARE(InkNear(image, p.x, p.y, MapColours::Ocean), shown.toDouble() >= 2);
        p = PixelOf(*map, At(5, 30));
        QVERIFY(InkNear(image, p.x, p.y, MapColours::Ocean));
    }

    // The chart beside the globe and the flat map, chosen by its key or its button: the status line
    // gives its view, the fixes, coastlines and record are drawn where its projection puts them, and a leg
    // across the antimeridian goes on from the other edge, not across the chart.
    void mercatorChartByKeyOrClick_data() {
        QTest::addColumn<bool>("byKey");
        QTest::newRow("Alt+M") << true;
        QTest::newRow("a click on its button") << false;
    }
    void mercatorChartByKeyOrClick() {
        QFETCH(bool, byKey);
        TMapWin win(TELLARC_COAST_FILE);
        win.resize(W + 20, H + 60);
        AddFix(*fixes, "NORTH", 60, 30);
        win.View()->SetFixes(fixes.get());
        auto g = std::make_shared<RecordGeometry>();
        g->Legs.push_back(GeometryArc{At(10, 170), At(20, -170)});
        win.View()->SetGeometry(g);
        win.View()->SetView(45 * Deg, 0, 1);
        win.show();
        win.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&win));
        QCOMPARE(win.xMercator->text(), QStringLiteral("&Mercator"));
        QVERIFY(!win.xMercator->toolTip().isEmpty());
        if (byKey)
            QTest::keyClick(&win, Qt::Key_M, Qt::AltModifier);
        else
            QTest::mouseClick(win.xMercator, Qt::LeftButton);
        QTRY_COMPARE(win.View()->Kind(), ProjectionKind::Mercator);
        QVERIFY(win.xMercator->isChecked() && !win.xGlobe->isChecked() && !win.xFlat->isChecked());
        // At zoom 1 the whole width from the equator.
        QVERIFY2(win.StatusText().endsWith(QStringLiteral("Centre 0, 0   Zoom 1.0")),
                 qPrintable(win.StatusText()));
        TMapView* map = win.View();
        const MapProjection p = map->Projection();
        QCOMPARE(p.Kind(), ProjectionKind::Mercator);
        QVERIFY(std::fabs(p.WorldBox().Width - map->width()) < 1e-9);
        // The fix at 60 N where the chart's own projection puts it, far above where the flat map would.
        const ScreenPoint north = PixelOf(*map, At(60, 30));
        const double flatY =
            MapProjection(ProjectionKind::Equirectangular, 0, 0, 1, map->width(), map->height()).Scale() *
                -60 * Deg +
            map->height() / 2.0;
        QVERIFY(north.y > 2 && north.y < flatY - 10);
        QImage image = map->grab().toImage();
        QCOMPARE(image.pixelColor(int(north.x), int(north.y)), MapColours::Fix);
        QVERIFY(CountColour(image, MapColours::Name, QRect(int(north.x) + 3, int(north.y) - 8, 60, 16)) > 5);
        QVERIFY(CountColour(image, MapColours::Coast, QRect(0, 0, image.width(), image.height()), 20) > 200);
        // The leg ends at both edges and nothing of it crosses the chart.
        const double left = p.WorldBox().Left, right = left + p.WorldBox().Width;
        QVERIFY(CountColour(image, MapColours::Leg, QRect(int(right) - 12, 0, 12, H)) > 5);
        QVERIFY(CountColour(image, MapColours::Leg, QRect(int(left), 0, 12, H)) > 5);
        QCOMPARE(CountColour(image, MapColours::Leg, QRect(int(left) + 40, 0, int(right - left) - 80, H)), 0);
        // Dragged down, the chart slides north and the status line follows; the fix moves with it.
        const QPointF start(map->width() / 2.0, map->height() / 2.0);
        SendMouse(map, QEvent::MouseButtonPress, start, Qt::LeftButton, Qt::LeftButton);
        SendMouse(map, QEvent::MouseMove, start + QPointF(0, 40), Qt::NoButton, Qt::LeftButton);
        SendMouse(map, QEvent::MouseButtonRelease, start + QPointF(0, 40), Qt::LeftButton, Qt::NoButton);
        const MapProjection slid = map->Projection();
        QVERIFY(slid.CentreLat() > 20 * Deg);
        QVERIFY2(win.StatusText().contains(QString("Centre %1, 0").arg(std::lround(slid.CentreLat() / Deg))),
                 qPrintable(win.StatusText()));
        QVERIFY(std::fabs(PixelOf(*map, At(60, 30)).y - (north.y + 40)) < 1e-6);
        // The globe and the flat map keep their keys and buttons beside it.
        QTest::keyClick(&win, Qt::Key_F, Qt::AltModifier);
        QTRY_COMPARE(map->Kind(), ProjectionKind::Equirectangular);
        QTest::mouseClick(win.xMercator, Qt::LeftButton);
        QCOMPARE(map->Kind(), ProjectionKind::Mercator);
        QTest::keyClick(&win, Qt::Key_G, Qt::AltModifier);
        QTRY_COMPARE(map->Kind(), ProjectionKind::Orthographic);
    }

    void coastlinesFromTheFileOrASayingThatTheyAreMissing_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("coast");
        QTest::newRow("the shipped file") << QByteArray() << true << true;
        QTest::newRow("missing") << QByteArray() << false << false;
        QTest::newRow("broken: another kind of file") << QByteArray("\x89PNG\r\n\x1a\n....") << true << false;
        QTest::newRow("broken: cut short")
            << QByteArray("TLCCST01\x05\x00\x00\x00\x02\x00", 14) << true << false;
    }
    void coastlinesFromTheFileOrASayingThatTheyAreMissing() {
        QFETCH(QByteArray, content);
        QFETCH(bool, exists);
        QFETCH(bool, coast);
        QTemporaryDir dir;
        QString path = dir.filePath(QString::fromLatin1(CoastlineFileName));
        if (coast) {
            path = QStringLiteral(TELLARC_COAST_FILE);
        } else if (exists) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        TMapWin win(path.toStdString());
        win.resize(W + 20, H + 60);
        AddFix(*fixes, "STILL", 0, 0);
        win.View()->SetFixes(fixes.get());
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        win.xFlat->click();
        const QImage image = win.View()->grab().toImage();
        const QRect all(0, 0, image.width(), image.height());
        QCOMPARE(CountColour(image, MapColours::Coast, all, 20) > 200, coast);
        QCOMPARE(win.StatusText().contains(QString::fromLatin1(TMapWin::NoCoastlinesText)), !coast);
        // Said once: the saying stays one, however the view changes.
        win.xZoomIn->click();
        win.xGlobe->click();
        QCOMPARE(win.StatusText().count(QString::fromLatin1(TMapWin::NoCoastlinesText)), coast ? 0 : 1);
        // The map works without them: the fix is drawn at the centre.
        const QImage after = win.View()->grab().toImage();
        QCOMPARE(after.pixelColor(after.width() / 2, after.height() / 2), MapColours::Fix);
    }

    void exportAsPngAndSvg() {
        QTemporaryDir dir;
        TMapWin win(TELLARC_COAST_FILE);
        win.resize(W, H);
        AddFix(*fixes, "EXPORTED", 0, 0);
        win.View()->SetFixes(fixes.get());
        win.show();
        QVERIFY(QTest::qWaitForWindowExposed(&win));
        const QSize size = win.View()->size();
        // Through the button, with the file name answered.
        const QString png = dir.filePath(QStringLiteral("view.png"));
        win.SetExportNameAsker([png](QWidget*) { return png; });
        win.xExport->click();
        QImage image(png);
        QCOMPARE(image.size(), size);
        QCOMPARE(image.pixelColor(size.width() / 2, size.height() / 2), MapColours::Fix);
        QCOMPARE(image.pixelColor(2, 2), MapColours::Background);
        // A name without an extension is written as PNG.
        const QString bare = dir.filePath(QStringLiteral("bare"));
        win.SetExportNameAsker([bare](QWidget*) { return bare; });
        win.xExport->click();
        QVERIFY(!QImage(bare + QStringLiteral(".png")).isNull());
        // SVG by its extension, a drawing with the coast's paths and the fix's name.
        const QString svg = dir.filePath(QStringLiteral("view.SVG"));
        QVERIFY(win.ExportView(svg));
        QFile file(svg);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        QVERIFY(text.contains("<svg"));
        QVERIFY(text.contains("polyline"));
        QVERIFY(text.contains("EXPORTED"));
        // A folder that does not exist: refused, nothing written.
        QVERIFY(!win.ExportView(dir.filePath(QStringLiteral("no/such/view.png"))));
        // Cancelling the question writes nothing.
        win.SetExportNameAsker([](QWidget*) { return QString(); });
        win.xExport->click();
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 3);
    }

private:
    std::unique_ptr<TFixDB> fixes;
    std::unique_ptr<TMapView> view;
};

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    MapViewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MapViewTest.moc"
