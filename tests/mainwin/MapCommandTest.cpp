// The map from the main window: "Show &Map" at the end of the Data menu and its key F9, which no other
// command of the window uses; the selection in step both ways; the map following the store; the log
// record on display drawn, and records without geometry drawn as the fixes alone.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <cmath>
#include <functional>
#include <utility>
#include <vector>

#include "mainwin/MapCommand.h"
#include "mainwin/Tc_Main.h"
#include "mainwin/WindowPlacement.h"
#include "map/Tc_Map.h"
#include "map/Tc_MapView.h"
#include "operations/Operations.h"
#include "settings/DisplaySettings.h"
#include "tests/mainwin/MainWinTesting.h"
#include "tests/support/CoreState.h"

namespace {

ScreenPoint PixelOf(const TMapView& view, const Vector& v) {
    ScreenPoint p{-1, -1};
    view.Projection().Project(ToDirection(v), p);
    return p;
}

bool Close(const QColor& a, const QColor& b, int tolerance = 30) {
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

int CountColour(const QImage& image, const QColor& c) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += Close(image.pixelColor(x, y), c);
    return n;
}

// Counts the paint events a widget receives.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int Paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        Paints += event->type() == QEvent::Paint;
        return false;
    }
};

} // namespace

class MapCommandTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { StartCoreAtDefaults(); }
    void init() { StartCoreAtDefaults(); }

    void commandAtTheEndOfTheDataMenuWithAKeyOfItsOwn() {
        TMain window;
        QVERIFY(ShowActive(window));
        const QList<QAction*> items = Part<QMenu>(window, "mData")->actions();
        QCOMPARE(items.back(), Part<QAction>(window, "mMap"));
        QCOMPARE(Part<QAction>(window, "mMap")->text(), QStringLiteral("Show &Map"));
        // The items before it keep their places.
        QStringList names;
        for (QAction* item : items)
            if (!item->isSeparator())
                names << item->objectName();
        QCOMPARE(names, QStringList({"mEdit", "mInsert", "mAppend", "mDelete", "mUndel", "mDelRec", "mMap"}));
        // F9 is its own: no other command of the window answers it.
        QCOMPARE(Part<QAction>(window, "mMap")->shortcut(), QKeySequence(Qt::Key_F9));
        for (QAction* action : window.findChildren<QAction*>())
            if (action != Part<QAction>(window, "mMap"))
                QVERIFY2(action->shortcut() != QKeySequence(Qt::Key_F9), qPrintable(action->objectName()));
        QVERIFY(!window.Map().MapWindow());
        QTest::keyClick(Part<TFixListView>(window, "xList"), Qt::Key_F9);
        QVERIFY(window.Map().MapWindow());
        QTRY_VERIFY(window.Map().MapWindow()->isVisible());
        // Opened again, it is the same window.
        TMapWin* map = window.Map().MapWindow();
        map->hide();
        Part<QAction>(window, "mMap")->trigger();
        QCOMPARE(window.Map().MapWindow(), map);
        QVERIFY(map->isVisible());
    }

    // Where the map window goes: beside the main window where the screen has room, else on the screen.
    // A window of 808 x 632 frame pixels, no narrower than 480 beside the main window.
    void placementBesideTheMainWindow_data() {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("owner");
        QTest::addColumn<QRect>("placed");
        const QRect wide(0, 0, 1920, 1080);
        QTest::newRow("room on the right") << wide << QRect(100, 100, 470, 400) << QRect(574, 100, 808, 632);
        QTest::newRow("room on the left only")
            << wide << QRect(1400, 200, 470, 400) << QRect(588, 200, 808, 632);
        QTest::newRow("centred: narrowed to the room on the right")
            << wide << QRect(725, 340, 470, 400) << QRect(1199, 340, 717, 632);
        QTest::newRow("narrowed on the left, which has more room")
            << wide << QRect(800, 300, 470, 400) << QRect(4, 300, 792, 632);
        QTest::newRow("top kept on the screen")
            << wide << QRect(100, 700, 470, 300) << QRect(574, 444, 808, 632);
        QTest::newRow("on a second screen")
            << QRect(1920, 0, 1280, 1024) << QRect(2000, 100, 470, 400) << QRect(2474, 100, 722, 632);
        QTest::newRow("no room: pushed onto the screen over the main window")
            << QRect(0, 0, 1024, 768) << QRect(277, 184, 470, 400) << QRect(212, 132, 808, 632);
        QTest::newRow("a screen smaller than the window")
            << QRect(0, 0, 800, 600) << QRect(0, 0, 470, 400) << QRect(4, 4, 792, 592);
    }
    void placementBesideTheMainWindow() {
        QFETCH(QRect, screen);
        QFETCH(QRect, owner);
        QFETCH(QRect, placed);
        const auto rect = [](const QRect& r) { return WindowRect{r.left(), r.top(), r.width(), r.height()}; };
        const WindowRect got = PlaceBeside(rect(screen), rect(owner), 808, 632, 480);
        QCOMPARE(QRect(got.Left, got.Top, got.Width, got.Height), placed);
    }

    // The map opens beside the main window, not over its log: at the full size where it fits, narrowed
    // where the main window stands in the middle of the screen.
    void opensBesideTheMainWindow_data() {
        QTest::addColumn<bool>("atTheLeft");
        QTest::newRow("main window in the middle") << false;
        QTest::newRow("main window at the left edge") << true;
    }
    void opensBesideTheMainWindow() {
        QFETCH(bool, atTheLeft);
        TMain window;
        QVERIFY(ShowActive(window));
        const QRect area = window.screen()->availableGeometry();
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            QCOMPARE(area.width(), 1600); // the desktop main() asked for
        if (atTheLeft)
            window.move(area.left() + 4, area.top() + 4);
        const QRect main = window.frameGeometry();
        Part<QAction>(window, "mMap")->trigger();
        TMapWin* map = window.Map().MapWindow();
        QVERIFY(QTest::qWaitForWindowExposed(map));
        const QRect frame = map->frameGeometry();
        QVERIFY2(!frame.intersects(main), qPrintable(QString("map %1,%2 %3x%4 over the main window")
                                                         .arg(frame.left())
                                                         .arg(frame.top())
                                                         .arg(frame.width())
                                                         .arg(frame.height())));
        QVERIFY(area.contains(frame));
        QVERIFY(frame.left() == main.right() + 1 + PlacementGap ||
                frame.right() + 1 + PlacementGap == main.left());
        QCOMPARE(frame.top(), main.top());
        QCOMPARE(map->width() == 800, atTheLeft); // the map window's own width, or narrower
        QVERIFY(frame.width() >= 480);
    }

    void selectionInStepBothWays() {
        TMain window;
        QVERIFY(ShowActive(window)); // restores the status file first
        window.FixDB().Clear();
        AddNamed(window.FixDB(), {"ALPHA", "BRAVO", "CHARLIE", "DELTA"});
        Part<QAction>(window, "mMap")->trigger();
        TMapView* view = window.Map().MapWindow()->View();
        QVERIFY(QTest::qWaitForWindowExposed(window.Map().MapWindow()));
        QCOMPARE(view->Selected(), window.FixDB().SelectedFix());
        // From the list to the map.
        window.FixDB().SelectLine(2);
        QCOMPARE(view->Selected(), 2);
        QTest::keyClick(Part<TFixListView>(window, "xList"), Qt::Key_Down);
        QCOMPARE(window.FixDB().SelectedFix(), 3);
        QCOMPARE(view->Selected(), 3);
        // From the map to the list: a click on DELTA's dot.
        view->SetView(0, 0, 4);
        const ScreenPoint delta = PixelOf(*view, window.FixDB().At(4).Position);
        QTest::mouseClick(view, Qt::LeftButton, {}, QPoint(int(delta.x), int(delta.y)));
        QCOMPARE(window.FixDB().SelectedFix(), 4);
        QCOMPARE(view->Selected(), 4);
        // The map follows the store: a deleted fix goes from the map, a new one appears.
        window.FixDB().Delete(4);
        QCOMPARE(view->Selected(), window.FixDB().SelectedFix());
        QImage image = view->grab().toImage();
        QVERIFY(!Close(image.pixelColor(int(delta.x), int(delta.y)), MapColours::Fix, 8));
        window.FixDB().Add(MakeFix("ECHO", 3, 6));
        image = view->grab().toImage();
        QCOMPARE(image.pixelColor(int(delta.x), int(delta.y)), MapColours::Selected);
    }

    // Each change of the store repaints the open map, also one that the list does not show: the Elliptic
    // Latitude toggle moves every fix with the list's line-by-line updates off.
    void everyChangeOfTheStoreRepaintsTheMap() {
        TMain window;
        QVERIFY(ShowActive(window));
        window.FixDB().Clear();
        AddNamed(window.FixDB(), {"ALPHA", "BRAVO", "CHARLIE"});
        Part<QAction>(window, "mMap")->trigger();
        TMapView* view = window.Map().MapWindow()->View();
        QVERIFY(QTest::qWaitForWindowExposed(window.Map().MapWindow()));
        PaintCounter counter(view);
        WinFixDB& db = window.FixDB();
        const std::vector<std::pair<const char*, std::function<void()>>> changes = {
            {"elliptic latitude on", [&] { Part<QAction>(window, "mEllip")->trigger(); }},
            {"elliptic latitude off", [&] { Part<QAction>(window, "mEllip")->trigger(); }},
            {"put unlisted",
             [&] {
                 db.ListUpdatesEnabled = false;
                 db.Put(MakeFix("BRAVO", 20, 30), 2);
                 db.ListUpdatesEnabled = true;
             }},
            {"add unlisted",
             [&] {
                 db.ListUpdatesEnabled = false;
                 db.Add(MakeFix("DELTA", -20, 40));
                 db.ListUpdatesEnabled = true;
             }},
            {"put", [&] { db.Put(MakeFix("ALPHA", 5, 5), 1); }},
            {"add", [&] { db.Add(MakeFix("ECHO", 3, 6)); }},
            {"insert", [&] { db.Insert(MakeFix("FOXTROT", 7, 8), 1); }},
            {"delete", [&] { db.Delete(1); }},
            {"clear", [&] { db.Clear(); }},
        };
        for (const auto& [name, change] : changes) {
            QTest::qWait(50);
            counter.Paints = 0;
            change();
            QTRY_VERIFY2(counter.Paints > 0, name);
        }
    }

    void opensLookingAtTheRecordOrTheSelectedFix() {
        const auto centre = [](TMain& window) {
            const MapProjection p = window.Map().MapWindow()->View()->Projection();
            return QPointF(p.CentreLat() / RadiansPerDegree, p.CentreLon() / RadiansPerDegree);
        };
        DisplaySettings.EllipticLatitude = false; // the map's latitudes are geocentric
        {
            TMain window;
            QVERIFY(ShowActive(window));
            window.FixDB().Clear();
            window.LogDB().Clear();
            window.FixDB().Add(MakeFix("NORTH", 50, -100));
            window.FixDB().Add(MakeFix("SOUTH", -40, 120));
            window.FixDB().SelectLine(1);
            Part<QAction>(window, "mMap")->trigger();
            QVERIFY(std::fabs(centre(window).x() - 50) < 1e-6 && std::fabs(centre(window).y() + 100) < 1e-6);
        }
        {
            TMain window;
            QVERIFY(ShowActive(window));
            window.FixDB().Clear();
            window.LogDB().Clear();
            window.FixDB().Add(MakeFix("A", 0, 100));
            window.FixDB().Add(MakeFix("B", 0, 120));
            DoMidp(window.FixDB(), window.LogDB(), 1, 2);
            window.FixDB().SelectLine(1);
            Part<QAction>(window, "mMap")->trigger();
            QVERIFY(std::fabs(centre(window).x()) < 1e-6 && std::fabs(centre(window).y() - 110) < 1e-6);
        }
    }

    // A record computed while the flat map shows (which looks from the equator) is in the middle of the
    // globe when the globe is chosen again, as when the map opens on it.
    void aRecordMadeOnTheFlatMapIsCentredOnTheGlobe() {
        DisplaySettings.EllipticLatitude = false; // the map's latitudes are geocentric
        TMain window;
        QVERIFY(ShowActive(window));
        window.FixDB().Clear();
        window.LogDB().Clear();
        window.FixDB().Add(MakeFix("NORTH", 60, 10));
        window.FixDB().Add(MakeFix("FARNORTH", 64, 40));
        window.FixDB().SelectLine(1);
        Part<QAction>(window, "mMap")->trigger();
        TMapWin* map = window.Map().MapWindow();
        QVERIFY(QTest::qWaitForWindowExposed(map));
        QTest::mouseClick(map->xFlat, Qt::LeftButton);
        DoMidp(window.FixDB(), window.LogDB(), 1, 2);
        QCOMPARE(map->View()->Projection().CentreLat(), 0.0); // the whole world from the equator
        QTest::mouseClick(map->xGlobe, Qt::LeftButton);
        Direction expected;
        QVERIFY(GeometryCentre(*window.LogDB().Geometry(window.LogDB().CurLine()), expected));
        QVERIFY(LatitudeOf(expected) > 60 * RadiansPerDegree);
        const MapProjection p = map->View()->Projection();
        QVERIFY2(std::fabs(p.CentreLat() - LatitudeOf(expected)) < 1e-9 &&
                     std::fabs(p.CentreLon() - LongitudeOf(expected)) < 1e-9,
                 qPrintable(QString("centre %1, %2")
                                .arg(double(p.CentreLat() / RadiansPerDegree))
                                .arg(double(p.CentreLon() / RadiansPerDegree))));
    }

    void theRecordOnDisplayIsDrawn() {
        TMain window;
        QVERIFY(ShowActive(window));
        window.FixDB().Clear();
        window.LogDB().Clear();
        AddNamed(window.FixDB(), {"ALPHA", "BRAVO", "CHARLIE"});
        window.FixDB().Add(MakeFix("FAR", 10, 60));
        DoMidp(window.FixDB(), window.LogDB(), 1, 4); // before the map is open
        Part<QAction>(window, "mMap")->trigger();
        TMapView* view = window.Map().MapWindow()->View();
        QVERIFY(QTest::qWaitForWindowExposed(window.Map().MapWindow()));
        Vector mid = AddVectors(window.FixDB().At(1).Position, window.FixDB().At(4).Position);
        Normalize(mid);
        const auto midpointDrawn = [&] {
            const ScreenPoint p = PixelOf(*view, mid);
            return Close(view->grab().toImage().pixelColor(int(p.x), int(p.y)), MapColours::Result);
        };
        QVERIFY(midpointDrawn());
        QVERIFY(CountColour(view->grab().toImage(), MapColours::Leg) > 20);
        // A record from its texts alone (as the status file restores them): the fixes only.
        window.LogDB().Add("Midpoint from ALPHA to FAR", "", "restored");
        QVERIFY(!midpointDrawn());
        QCOMPARE(CountColour(view->grab().toImage(), MapColours::Leg), 0);
        // Stepping back to the computed record draws it again; a new result replaces it.
        window.LogDB().ShowPrevious();
        QVERIFY(midpointDrawn());
        DoFFDist(window.FixDB(), window.LogDB(), 2, 3);
        QVERIFY(!midpointDrawn());
        QVERIFY(CountColour(view->grab().toImage(), MapColours::Leg) > 0);
        // Clearing the log leaves the fixes alone.
        window.LogDB().Clear();
        QCOMPARE(CountColour(view->grab().toImage(), MapColours::Leg), 0);
    }
};

int main(int argc, char** argv) {
    // Off screen, a desktop of 1600 x 900 pixels, where the main window in the middle leaves room beside
    // it for a narrowed map (the platform's own screen is 800 x 800).
    QTemporaryDir dir;
    const QByteArray platform = qgetenv("QT_QPA_PLATFORM");
    if (platform.isEmpty() || platform == "offscreen") {
        QFile config(dir.filePath(QStringLiteral("screens.json")));
        if (!config.open(QIODevice::WriteOnly))
            return 2;
        config.write(R"({"screens": [{"name": "wide", "x": 0, "y": 0, "width": 1600, "height": 900,)"
                     R"( "logicalDpi": 96, "dpr": 1}]})");
        config.close();
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(config.fileName()));
    }
    QApplication app(argc, argv);
    MapCommandTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "MapCommandTest.moc"
