// The Route menu from the keyboard: Alt+T and the item's letter open the operation input panel with the
// command's caption and fields, names are typed and completed, Enter runs the command: the record is on
// the log display, a route's waypoints are in the fix list, the vertex is offered to "&Insert Fix".
#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>

#include "feedback/Cues.h"
#include "feedback/D_Erdisp.h"
#include "mainwin/RouteFileCommand.h"
#include "mainwin/Tc_FixIn.h"
#include "mainwin/Tc_Main.h"
#include "operations/Routes.h"
#include "operations/Tc_Input.h"
#include "settings/DisplaySettings.h"
#include "tests/mainwin/MainWinTesting.h"
#include "tests/support/CoreState.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/ModalKeys.h"

namespace {

// Types text into the panel's focused field, one key event per character; "\t" is Tab, "\n" Enter.
void Type(QWidget* panel, const QString& text) {
    for (QChar c : text) {
        QWidget* target = panel->focusWidget();
        if (c == u'\t')
            QTest::keyClick(target, Qt::Key_Tab);
        else if (c == u'\n')
            QTest::keyClick(target, Qt::Key_Return);
        else
            QTest::keyClicks(target, QString(c));
    }
}

// The record on the display, its three lines and the line panel, joined by "|".
QString Shown(const TMain& window) {
    return QStringList{Part<QLabel>(window, "xOut1")->text(), Part<QLabel>(window, "xOut2")->text(),
                       Part<QLabel>(window, "xOut3")->text(), Part<QLabel>(window, "xLine")->text()}
        .join('|');
}

} // namespace

class RouteCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        StartCoreAtDefaults();
        SetSoundService(&sound);
    }
    void cleanupTestCase() { SetSoundService(nullptr); }
    void init();
    void cleanup();

    void rhumbLine();
    void waypointsBySpacing();
    void waypointsByMeridiansAfterARefusal();
    void refusedRoute();
    void vertexOfferedToInsertFix();
    void routeWrittenFromTheMenu();

private:
    // Alt+T, then the item's letter in the Route menu; look drives the panel that opens. When error is
    // given, the error box is expected next and closed with a key. False when the boxes did not come.
    bool Run(Qt::Key item, std::function<void(QWidget*)> look, QString* error = nullptr);

    SoundRecorder sound;
    std::unique_ptr<TMain> window;
    std::unique_ptr<TErrBox> errBox;
    std::unique_ptr<TInPan> panel;
};

void RouteCommandsTest::init() {
    StartCoreAtDefaults();
    DisplaySettings.EllipticLatitude = false;
    window = std::make_unique<TMain>();
    errBox = std::make_unique<TErrBox>(window.get());
    panel = std::make_unique<TInPan>(window.get());
    QVERIFY(ShowActive(*window));
    const struct {
        const char* name;
        int lat, lon;
    } fixes[] = {{"A/GRP", 0, 0}, {"C", 0, 20},    {"D", 0, 30},
                 {"F45", 45, 0},  {"G45", 45, 90}, {"ANTI", 0, 180}};
    for (const auto& f : fixes)
        window->FixDB().Add(MakeFix(f.name, f.lat, f.lon));
    sound.played.clear();
}

void RouteCommandsTest::cleanup() {
    panel.reset();
    errBox.reset();
    window.reset();
    ResetCoreState();
}

bool RouteCommandsTest::Run(Qt::Key item, std::function<void(QWidget*)> look, QString* error) {
    ModalKeys steps;
    steps.Expect("InPan", 0, Qt::NoModifier, look);
    if (error)
        steps.Expect("ErrBox", Qt::Key_Space, Qt::NoModifier,
                     [&](QWidget* box) { *error = box->findChild<QLabel*>("Txt")->text(); });
    if (!OpenMenu(*window, Part<QMenu>(*window, "mRoute"), Qt::Key_T))
        return false;
    QTest::keyClick(Part<QMenu>(*window, "mRoute"), item);
    return steps.Settled();
}

void RouteCommandsTest::rhumbLine() {
    QString title;
    QVERIFY(Run(Qt::Key_R, [&](QWidget* box) {
        title = box->windowTitle();
        Type(box, "a \tc\n"); // "a " completes to A/GRP
    }));
    QCOMPARE(title, QString(" Rhumb Line from Fix to Fix"));
    QCOMPARE(Shown(*window),
             QString("Rhumb line A/GRP to C|Course (S) 90.000\\|(S) 2222.654 (GC) 2222.654 km|Line 1"));
    QCOMPARE(sound.played, (std::vector<std::string>{"tlc_inp.wav", "tlc_don.wav"}));
    QVERIFY(!Part<QAction>(*window, "mRouteSave")->isEnabled());

    // The two fixes are remembered for the other questions of a fix pair: Alt+X offers them.
    ModalKeys steps;
    steps.Expect("InPan", 0, Qt::NoModifier, [](QWidget* box) { Type(box, "\n"); });
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key_X, Qt::AltModifier);
    QTRY_VERIFY(steps.Done());
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QCOMPARE(Part<QLabel>(*window, "xOut1")->text(), QString("Distance from A/GRP to C"));
}

void RouteCommandsTest::waypointsBySpacing() {
    QString title;
    QStringList labels;
    QVERIFY(Run(Qt::Key_W, [&](QWidget* box) {
        title = box->windowTitle();
        auto* p = static_cast<TInPan*>(box);
        for (int i = 1; i <= TInPan::FieldCount; ++i)
            if (p->Field(i)->isVisible())
                labels << p->Label(i)->text();
        Type(box, "a \tD\t1111.4\n"); // a hair over 10 deg of arc: two waypoints
    }));
    QCOMPARE(title, QString(" Waypoints of the Great Circle"));
    QCOMPARE(labels, (QStringList{"From:", "To:", "Spacing:", "Lon. Step:"}));
    QCOMPARE(window->LogDB().Count(), 2);
    QCOMPARE(window->LogDB().GetLine(1, 1), std::string("Great circle A/GRP to D"));
    QCOMPARE(window->LogDB().GetLine(1, 2), std::string("2 waypoints, course 90.000\\ to 90.000\\"));
    QVERIFY(Shown(*window).startsWith("Vertex of A/GRP to D|between the fixes|"));
    // Added after the last fix, shown in the list with the last one selected.
    QCOMPARE(NamesOf(window->FixDB()).mid(6), (QStringList{"WP1/GC", "WP2/GC"}));
    QCOMPARE(ListNames(Part<TFixListView>(*window, "xList")).mid(6), (QStringList{"WP1", "WP2"}));
    QCOMPARE(window->FixDB().SelectedFix(), 8);
    QCOMPARE(Part<QLabel>(*window, "xNoFix")->text(), QString("N = 8"));
    QCOMPARE(LastRoute.size(), std::size_t(4));
    QVERIFY(Part<QAction>(*window, "mRouteSave")->isEnabled());

    // A second route continues the numbers.
    QVERIFY(Run(Qt::Key_W, [&](QWidget* box) { Type(box, "D\tC\n"); })); // 10 deg: no waypoint
    QCOMPARE(window->FixDB().Count(), 8);
    QCOMPARE(LastRoute.size(), std::size_t(2));
    QVERIFY(Run(Qt::Key_W, [&](QWidget* box) { Type(box, "\tA/GRP\n"); })); // D to A/GRP, as spaced before
    QCOMPARE(NamesOf(window->FixDB()).mid(8), (QStringList{"WP3/GC", "WP4/GC"}));
}

void RouteCommandsTest::waypointsByMeridiansAfterARefusal() {
    bool stayed = false;
    QVERIFY(Run(Qt::Key_W, [&](QWidget* box) {
        Type(box, "F45\tG45\n"); // neither spacing nor step: both refused, the panel stays
        stayed = box->isVisible() && box->focusWidget() == static_cast<TInPan*>(box)->Field(5);
        Type(box, "\t30\n"); // the step instead, every 30 deg of longitude
    }));
    QVERIFY(stayed);
    QCOMPARE(sound.played,
             (std::vector<std::string>{"tlc_inp.wav", "tlc_err.wav", "tlc_don.wav", "tlc_don.wav"}));
    QCOMPARE(NamesOf(window->FixDB()).mid(6), (QStringList{"WP1/GC", "WP2/GC"}));
}

void RouteCommandsTest::refusedRoute() {
    window->LogDB().Add("before", "", "kept");
    QString error;
    QVERIFY(Run(
        Qt::Key_W, [&](QWidget* box) { Type(box, "A/GRP\tANTI\t100\n"); }, &error));
    QCOMPARE(error, QString("Same or opposing fixes"));
    QCOMPARE(window->FixDB().Count(), 6);
    QCOMPARE(Shown(*window), QString("before||kept|Line 1"));
    QVERIFY(LastRoute.empty());
    QVERIFY(!Part<QAction>(*window, "mRouteSave")->isEnabled());
}

void RouteCommandsTest::vertexOfferedToInsertFix() {
    QString title;
    QVERIFY(Run(Qt::Key_V, [&](QWidget* box) {
        title = box->windowTitle();
        Type(box, "f \tg \n");
    }));
    QCOMPARE(title, QString(" Vertex of the Great Circle"));
    QCOMPARE(Shown(*window),
             QString("Vertex of F45 to G45|between the fixes|54\\44'08\"N 45\\00'00\"E|Line 1"));

    // "&Insert Fix" opens the fix input dialog with the vertex under its provisional name.
    TFixInp dialog(window.get());
    dialog.SetFixDB(&window->FixDB());
    QString name, lat, lon;
    ModalKeys keys;
    keys.Expect("FixInp", Qt::Key_Escape, Qt::NoModifier, [&](QWidget*) {
        name = dialog.xEName->text();
        lat = dialog.xELat->text();
        lon = dialog.xELon->text();
    });
    ChooseFromMenu(*window, Part<QMenu>(*window, "mData"), Qt::Key_D, Qt::Key_I);
    QTRY_VERIFY(keys.Done());
    QVERIFY(!keys.Bitten());
    QCOMPARE(name, QString(VertexName));
    QVERIFY2(lat.startsWith("54\\44'") && lon.startsWith("45\\00'"), qPrintable(lat + " " + lon));
}

void RouteCommandsTest::routeWrittenFromTheMenu() {
    // The waypoints' route, then Alt+T F: the main window's "Write Route &File" writes the route just
    // made, its fixes and waypoints in order.
    QVERIFY(Run(Qt::Key_W, [&](QWidget* box) { Type(box, "a \tD\t1111.4\n"); }));
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString name = dir.filePath("route.gpx");
    window->RouteFile().SetFileChooser(
        [&](TFixCommands::FileDialog, const QString&, const QString&) { return name; });
    QVERIFY(OpenMenu(*window, Part<QMenu>(*window, "mRoute"), Qt::Key_T));
    QTest::keyClick(Part<QMenu>(*window, "mRoute"), Qt::Key_F);
    QTRY_VERIFY(QFile::exists(name));
    QFile file(name);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString gpx = QString::fromUtf8(file.readAll());
    QCOMPARE(gpx.count("<rtept "), 4);
    const qsizetype a = gpx.indexOf("<name>A/GRP</name>", gpx.indexOf("<rtept "));
    const qsizetype w1 = gpx.indexOf("<name>WP1/GC</name>");
    const qsizetype w2 = gpx.indexOf("<name>WP2/GC</name>");
    const qsizetype d = gpx.indexOf("<name>D</name>");
    QVERIFY(a > 0 && a < w1 && w1 < w2 && w2 < d);
}

QTEST_MAIN(RouteCommandsTest)
#include "RouteCommandsTest.moc"
