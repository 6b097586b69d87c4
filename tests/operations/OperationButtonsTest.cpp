// The nine operation buttons of the main window end to end, from the keyboard: the button's letter opens
// the operation input panel with the operation's caption and fields, the names and numbers are typed,
// Enter runs the operation and its record is on the log display; a failure is shown in the error box and
// nothing is logged; cancelling changes nothing at all.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

#include "coordtext/FixNames.h"
#include "feedback/Cues.h"
#include "feedback/D_Erdisp.h"
#include "fixdb/FixDB.h"
#include "geodesy/Constants.h"
#include "geodesy/Coordinates.h"
#include "mainwin/Tc_Main.h"
#include "operations/Operations.h"
#include "operations/Tc_Input.h"
#include "settings/DisplaySettings.h"
#include "tests/mainwin/WindowParts.h"
#include "tests/support/CoreState.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/ModalKeys.h"

namespace {

constexpr long double Deg = Pi / 180;

bool ShowActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

// Types text into the panel's focused field, one key event per character; "\t" is Tab.
void Type(QWidget* panel, const QString& text) {
    for (QChar c : text) {
        QWidget* target = panel->focusWidget();
        if (c == u'\t')
            QTest::keyClick(target, Qt::Key_Tab);
        else
            QTest::keyClicks(target, QString(c));
    }
}

// What the panel showed when it opened.
struct PanelSeen {
    QString title;
    QStringList labels;
};

PanelSeen Look(QWidget* box) {
    auto* panel = static_cast<TInPan*>(box);
    PanelSeen seen{panel->windowTitle(), {}};
    for (int i = 1; i <= TInPan::FieldCount; ++i)
        if (panel->Field(i)->isVisible())
            seen.labels << panel->Label(i)->text();
    return seen;
}

// The record on the display, its three lines and the line panel, joined by "|".
QString Shown(const TMain& window) {
    return QStringList{Part<QLabel>(window, "xOut1")->text(), Part<QLabel>(window, "xOut2")->text(),
                       Part<QLabel>(window, "xOut3")->text(), Part<QLabel>(window, "xLine")->text()}
        .join('|');
}

// Everything an operation may change, to compare before and after.
struct State {
    int logCount;
    QString display;
    std::vector<std::string> names;
    FixRecord offered;
    DistanceChain chain;
    bool next;

    static State Of(TMain& window) {
        State s{window.LogDB().Count(), Shown(window), {},
                NewFixTemplate,         Chain,         Part<QPushButton>(window, "xNext")->isEnabled()};
        for (int i = 1; i <= window.FixDB().Count(); ++i)
            s.names.push_back(window.FixDB().At(i).Name);
        return s;
    }
    bool operator==(const State& o) const {
        return logCount == o.logCount && display == o.display && names == o.names && offered == o.offered &&
               chain.ChainLast == o.chain.ChainLast && chain.ChainFirst == o.chain.ChainFirst &&
               chain.AccS == o.chain.AccS && chain.AccE == o.chain.AccE && chain.AccG == o.chain.AccG &&
               chain.UseE == o.chain.UseE && chain.UseG == o.chain.UseG && next == o.next;
    }
};

} // namespace

class OperationButtonsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        StartCoreAtDefaults();
        SetSoundService(&sound);
    }
    void cleanupTestCase() { SetSoundService(nullptr); }
    void init();
    void cleanup();

    void everyButton_data();
    void everyButton();
    void failures_data();
    void failures();
    void fixAtLimits_data();
    void fixAtLimits();
    void nextFix();
    void cancel_data();
    void cancel();

private:
    // Alt and the button's letter, typed into the main window once it is active.
    void Press(QChar letter);
    // Presses the button's letter with Alt in the main window and drives the panel with typed, then
    // Enter; when error is given the error box is expected and closed with a key. Returns false when
    // the boxes did not appear as expected.
    bool Run(QChar letter, const QString& typed, PanelSeen* seen = nullptr, QString* error = nullptr);

    SoundRecorder sound;
    std::unique_ptr<TMain> window;
    std::unique_ptr<TErrBox> errBox;
    std::unique_ptr<TInPan> panel;
};

void OperationButtonsTest::init() {
    StartCoreAtDefaults();
    DisplaySettings.EllipticLatitude = false;
    // The windows of the run, in the order of start-up.
    window = std::make_unique<TMain>();
    errBox = std::make_unique<TErrBox>(window.get());
    panel = std::make_unique<TInPan>(window.get());
    QVERIFY(ShowActive(*window));
    const struct {
        const char* name;
        int lat, lon;
    } fixes[] = {{"A/GRP", 0, 0}, {"B", 0, 10},   {"C", 0, 20},     {"D", 0, 30},
                 {"P", 10, 10},   {"M", -10, 10}, {"ANTI", 0, 180}, {"NP", 90, 0}};
    for (const auto& f : fixes) {
        FixRecord r;
        SetFix(VectorFromGeocentric(f.lat * Deg, f.lon * Deg), f.name, r);
        window->FixDB().Add(r);
    }
    sound.played.clear();
}

void OperationButtonsTest::cleanup() {
    panel.reset();
    errBox.reset();
    window.reset();
    ResetCoreState();
}

void OperationButtonsTest::Press(QChar letter) {
    // The offscreen platform activates no window when a modal box closes; a window manager would.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTest::keyClick(window.get(), Qt::Key(letter.toUpper().unicode()), Qt::AltModifier);
}

bool OperationButtonsTest::Run(QChar letter, const QString& typed, PanelSeen* seen, QString* error) {
    ModalKeys steps;
    steps.Expect("InPan", 0, Qt::NoModifier, [&](QWidget* box) {
        if (seen)
            *seen = Look(box);
        Type(box, typed);
        QTest::keyClick(box->focusWidget(), Qt::Key_Return);
    });
    if (error)
        steps.Expect("ErrBox", Qt::Key_Space, Qt::NoModifier,
                     [&](QWidget* box) { *error = box->findChild<QLabel*>("Txt")->text(); });
    Press(letter);
    return steps.Settled();
}

void OperationButtonsTest::everyButton_data() {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("offered"); // the name of the new-fix template afterwards

    QTest::newRow("Fi&x - Fix") << "x"
                                << "a \tc"
                                << " Distance from Fix to Fix" << QStringList{"First Fix:", "Second Fix:"}
                                << "Distance from A/GRP to C||(S) 2222.654 km|Line 1"
                                << "";
    QTest::newRow("A&rc - Fix")
        << "r"
        << "a \tC\tP"
        << " Distance from Arc to Fix" << QStringList{"Arc from:", "to:", "Fix:"}
        << "Distance from A/GRP-C|to P|Distance (Circ) 1111.327 (Arc) 1111.327 km *|Line 1"
        << "";
    QTest::newRow("Ar&c - Arc") << "c"
                                << "A/GRP\tB\tC\tD"
                                << " Distance between two Arcs"
                                << QStringList{"1st Arc from:", "to:", "2nd Arc from:", "to:"}
                                << "Distance from A/GRP-B|to C-D|1111.327 km|Line 1"
                                << "";
    QTest::newRow("&Midpoint") << "m"
                               << "B\tD"
                               << " Midpoint between Fixes" << QStringList{"First Fix:", "Second Fix:"}
                               << "Midpoint from B to D||0\\00'00\"N 20\\00'00\"E|Line 1" << MidpointName;
    QTest::newRow("A&zimuth") << "z"
                              << "m\tp"
                              << " Azimuth from Fix to Fix" << QStringList{"First Fix:", "Second Fix:"}
                              << "Azimuth from M to P||(S) 0.000\\|Line 1"
                              << "";
    QTest::newRow("Fix &At")
        << "a"
        << "B\t1111.327\t90"
        << " Fix at Distance and Azimuth" << QStringList{"From Fix:", "Distance:", "Azimuth:"}
        << "Fix at distance 1111.327 km|and azimuth 90.000\\ from B|0\\00'00\"N 20\\00'00\"E|Line 1"
        << FixAtName;
    QTest::newRow("&Project") << "p"
                              << "A/GRP\tC\tP"
                              << " Projection of Fix on Arc" << QStringList{"Arc from:", "to:", "Fix:"}
                              << "Projection of P|on A/GRP-C|0\\00'00\"N 10\\00'00\"E *|Line 1"
                              << ProjectionName;
    QTest::newRow("&Intersect") << "i"
                                << "A/GRP\tC\tM\tP"
                                << " Intersection of two Arcs"
                                << QStringList{"1st Arc from:", "to:", "2nd Arc from:", "to:"}
                                << "Intersection of A/GRP-C|and M-P|0\\00'00\"N 10\\00'00\"E **|Line 1"
                                << IntersectName;
}

void OperationButtonsTest::everyButton() {
    QFETCH(QString, letter);
    QFETCH(QString, typed);
    QFETCH(QString, title);
    QFETCH(QStringList, labels);
    QFETCH(QString, display);
    QFETCH(QString, offered);

    PanelSeen seen;
    QVERIFY(Run(letter.at(0), typed, &seen));
    QCOMPARE(seen.title, title);
    QCOMPARE(seen.labels, labels);
    QCOMPARE(window->LogDB().Count(), 1);
    QCOMPARE(Shown(*window), display);
    QCOMPARE(QString::fromStdString(NewFixTemplate.Name), offered);
    // The panel's cue when it opened, then the result's.
    QCOMPARE(sound.played, (std::vector<std::string>{"tlc_inp.wav", "tlc_don.wav"}));
    // Only a distance from fix to fix starts a chain that "&Next Fix" continues.
    QCOMPARE(Part<QPushButton>(*window, "xNext")->isEnabled(), letter == "x");
}

void OperationButtonsTest::failures_data() {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("error");

    QTest::newRow("distance between antipodes") << "x"
                                                << "A/GRP\tANTI"
                                                << "Same or opposing fixes";
    QTest::newRow("azimuth from a fix to itself") << "z"
                                                  << "B\tB"
                                                  << "Same or opposing fixes";
    QTest::newRow("midpoint of antipodes") << "m"
                                           << "ANTI\tA/GRP"
                                           << "Same or opposing fixes";
    QTest::newRow("an arc from a fix to itself") << "r"
                                                 << "B\tB\tC"
                                                 << "Same or opposing fixes";
    QTest::newRow("fix at a distance from the pole") << "a"
                                                     << "NP\t100\t0"
                                                     << "Poles not allowed here";
    QTest::newRow("intersection of one circle with itself") << "i"
                                                            << "A/GRP\tB\tC\tD"
                                                            << "Same or opposing fixes";
}

void OperationButtonsTest::failures() {
    QFETCH(QString, letter);
    QFETCH(QString, typed);
    QFETCH(QString, error);

    // One record logged before, which stays on display.
    window->LogDB().Add("before", "", "kept");
    const State before = State::Of(*window);
    sound.played.clear();
    QString shown;
    QVERIFY(Run(letter.at(0), typed, nullptr, &shown));
    QCOMPARE(shown, error);
    QVERIFY(State::Of(*window) == before);
    QCOMPARE(Shown(*window), QString("before||kept|Line 1"));
    QCOMPARE(sound.played, (std::vector<std::string>{"tlc_inp.wav", "tlc_err.wav"}));
}

void OperationButtonsTest::fixAtLimits_data() {
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("azimuth");
    QTest::addColumn<QString>("error"); // empty: the fix is computed and logged

    QTest::newRow("km just below pi") << 0 << "20003.88"
                                      << "0"
                                      << "";
    QTest::newRow("km just above pi") << 0 << "20003.89"
                                      << "0"
                                      << "Distance too large (>pi)";
    QTest::newRow("degrees 179.9") << 3 << "179.9"
                                   << "0"
                                   << "";
    QTest::newRow("degrees 180") << 3 << "180"
                                 << "0"
                                 << "Distance too large (>pi)";
    QTest::newRow("negative distance") << 0 << "-100"
                                       << "0"
                                       << "";
    QTest::newRow("azimuth 360") << 0 << "100"
                                 << "360"
                                 << "Illegal azimuth value (>2pi)";
    QTest::newRow("azimuth -359") << 0 << "100"
                                  << "-359"
                                  << "";
    QTest::newRow("both too large: the distance is checked first") << 3 << "180"
                                                                   << "360"
                                                                   << "Distance too large (>pi)";
}

void OperationButtonsTest::fixAtLimits() {
    QFETCH(int, unit);
    QFETCH(QString, distance);
    QFETCH(QString, azimuth);
    QFETCH(QString, error);
    DisplaySettings.DistanceUnit = uint8_t(unit);

    QString shown;
    QVERIFY(Run('a', "B\t" + distance + "\t" + azimuth, nullptr, error.isEmpty() ? nullptr : &shown));
    QCOMPARE(shown, error);
    QCOMPARE(window->LogDB().Count(), error.isEmpty() ? 1 : 0);
    QCOMPARE(QString::fromStdString(NewFixTemplate.Name), QString(error.isEmpty() ? FixAtName : ""));
    if (error.isEmpty())
        QVERIFY(Part<QLabel>(*window, "xOut1")->text().startsWith("Fix at distance "));
}

void OperationButtonsTest::nextFix() {
    // Disabled at start: its letter opens nothing.
    QVERIFY(!Part<QPushButton>(*window, "xNext")->isEnabled());
    Press('n');
    QTest::qWait(50);
    QVERIFY(!panel->isVisible());
    QCOMPARE(window->LogDB().Count(), 0);

    QVERIFY(Run('x', "A/GRP\tB"));
    QVERIFY(Part<QPushButton>(*window, "xNext")->isEnabled());
    PanelSeen seen;
    QVERIFY(Run('n', "C", &seen));
    QCOMPARE(seen.title, QString(" Accumulated distance"));
    QCOMPARE(seen.labels, QStringList{"Next Fix:"});
    QCOMPARE(Shown(*window), QString("Accumulated distance from A/GRP|to C|(S) 2222.654 km|Line 2"));
    // The panel remembers the next fix; Tab from it stays in the one field.
    QVERIFY(Run('n', "\tD", &seen));
    QCOMPARE(Shown(*window), QString("Accumulated distance from A/GRP|to D|(S) 3333.982 km|Line 3"));
    // A new fix-to-fix distance starts a new chain; its panel offers the names last confirmed.
    QVERIFY(Run('x', ""));
    QCOMPARE(Shown(*window), QString("Distance from A/GRP to B||(S) 1111.327 km|Line 4"));
}

void OperationButtonsTest::cancel_data() {
    QTest::addColumn<QString>("letter");
    QTest::addColumn<QString>("how");
    for (const char* letter : {"x", "n", "r", "c", "m", "z", "a", "p", "i"}) {
        QTest::addRow("%s, Escape twice", letter) << letter << "escape";
        QTest::addRow("%s, Cancel clicked", letter) << letter << "click";
    }
}

void OperationButtonsTest::cancel() {
    QFETCH(QString, letter);
    QFETCH(QString, how);

    // A chain to continue, a record on display and a fix offered.
    QVERIFY(Run('x', "A/GRP\tB"));
    QVERIFY(Run('m', "C\tD"));
    const State before = State::Of(*window);
    sound.played.clear();

    ModalKeys steps;
    steps.Expect("InPan", 0, Qt::NoModifier, [&](QWidget* box) {
        Type(box, "P"); // something typed, then thrown away
        if (how == "escape") {
            QTest::keyClick(box->focusWidget(), Qt::Key_Escape);
            QTest::keyClick(box->focusWidget(), Qt::Key_Escape);
        } else {
            QTest::mouseClick(static_cast<TInPan*>(box)->xCancel, Qt::LeftButton);
        }
    });
    Press(letter.at(0));
    QTRY_VERIFY(steps.Done());
    QTRY_VERIFY(!QApplication::activeModalWidget());
    QVERIFY(!steps.Bitten());
    QVERIFY(State::Of(*window) == before);
    // Only the panel's own cue: cancelling plays nothing.
    QCOMPARE(sound.played, std::vector<std::string>{"tlc_inp.wav"});
}

QTEST_MAIN(OperationButtonsTest)
#include "OperationButtonsTest.moc"
