// The Options menu, chosen with its keys: each command changes its setting together with the status
// panel, the checks and the caption that show it, rebuilds the fix list where the lines change, and
// leaves "&Next Fix" as each command wants it; "&Elliptic Latitude" converts the whole database; hints
// and sound switch off everywhere.
#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>
#include <QToolTip>
#include <QtTest>
#include <cmath>

#include "feedback/Cues.h"
#include "mainwin/OptionCommands.h"
#include "mainwin/StatusCommands.h"
#include "mainwin/Tc_Main.h"
#include "settings/DisplaySettings.h"
#include "tests/mainwin/MainWinTesting.h"
#include "tests/support/CoreState.h"
#include "tests/support/ModalAnswer.h"

// Qt Test calls init() and cleanup() around each test slot, and around each row when a slot has a
// matching _data slot, so a test starts on a new TMain at default settings. Menu choices go
// through Choose() as keystrokes; the hidden quadrant commands are triggered directly instead. The
// tests then compare DisplaySettings with the widgets that show it.
class OptionsTest : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test. init() sets the same defaults again, so a setting changed
    // by one test or row does not reach the next.
    void initTestCase() { StartCoreAtDefaults(); }
    void init();
    void cleanup();

    void radioGroups();
    void angleFormat_data();
    void angleFormat();
    void distanceUnit_data();
    void distanceUnit();
    void plusQuadrant();
    void toggles_data();
    void toggles();
    void ellipticLatitude();
    void ellipticLatitudeEmpty();
    void hints();
    void sound();

private:
    // A window shown and active, on a status file of its own that does not exist.
    std::unique_ptr<TMain> window_;
    // Lives as long as the test object and is deleted with it, so the status file name given to
    // the windows lies in a private directory.
    QTemporaryDir folder_;
    // Receives the messages reported between init() and cleanup(); ellipticLatitude() requires
    // that a conversion leaves it empty.
    QStringList errors_;
};

namespace {

// Opens "&Options" with Alt+O and types keys into the menus that open, as a user does: the letter of a
// submenu opens it, the letter of a command runs it and closes the menus.
bool Choose(TMain& window, std::initializer_list<Qt::Key> keys) {
    // Options is opened first because the first key in the list is meant for its entries.
    if (!OpenMenu(window, Part<QMenu>(window, "mOptions"), Qt::Key_O))
        return false;
    for (Qt::Key key : keys) {
        // Looked up again for each key, because an opened submenu is a popup of its own and the
        // next letter has to go there.
        QWidget* popup = QApplication::activePopupWidget();
        if (!popup)
            return false;
        QTest::keyClick(popup, key);
        // Both outcomes of a key change the active popup: a submenu takes over, or a command
        // closes the menus. A letter that no entry answers changes nothing, so the wait runs out
        // and the choice fails.
        if (!QTest::qWaitFor([&] { return QApplication::activePopupWidget() != popup; }))
            return false;
    }
    // The last key has to run a command. A list of keys that ends on a submenu leaves a popup open
    // and gives false.
    return QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; });
}

// Gives the names in the group's own order. Callers compare the whole list with a single name, so
// no check at all or a second check fails as well as a wrong one.
QStringList Checked(QActionGroup* group) {
    QStringList names;
    for (QAction* item : group->actions())
        if (item->isChecked())
            names << item->objectName();
    return names;
}

// The latitude and longitude a fix shows, in degrees.
struct Shown {
    long double lat, lon;
};
// The latitude depends on DisplaySettings.EllipticLatitude at the moment of the call, so the same
// record gives different numbers under the two settings. Set the switch before calling.
Shown ShownOf(const FixRecord& record) {
    return {Latitude(record.Position) * DegreesPerRadian, Longitude(record.Position) * DegreesPerRadian};
}

// Whether a tooltip shows when the mouse rests on widget.
bool HintShows(QWidget* widget) {
    // A tip left from the widget tried before would be taken for this one's, so it has to be gone
    // first. One that does not go away counts as showing.
    QToolTip::hideText();
    if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }))
        return true;
    const QPoint pos = widget->rect().center();
    // Sending the event directly needs neither a mouse movement nor the usual delay, and it is
    // handled before sendEvent() returns, so the result can be read at once.
    QHelpEvent event(QEvent::ToolTip, pos, widget->mapToGlobal(pos));
    QApplication::sendEvent(widget, &event);
    return QToolTip::isVisible() && !QToolTip::text().isEmpty();
}

} // namespace

void OptionsTest::init() {
    StartCoreAtDefaults();
    // Collecting starts before the window exists, so messages from its construction are caught
    // too.
    CollectErrors(errors_);
    window_ = std::make_unique<TMain>();
    // Has to come before ShowActive(), since showing the window restores the status file.
    window_->Status().SetStatusFileName(folder_.filePath("tellarc.inf"));
    QVERIFY(ShowActive(*window_));
}

void OptionsTest::cleanup() {
    // The window goes first, while the error collector and the core state it was built on are
    // still in place.
    window_.reset();
    StopCollectingErrors();
    ResetCoreState();
}

void OptionsTest::radioGroups() {
    TMain& w = *window_;
    const QList<QList<QAction*>> groups = {{Part<QAction>(w, "maDeg"), Part<QAction>(w, "maDMF"),
                                            Part<QAction>(w, "maDMS"), Part<QAction>(w, "maInf")},
                                           {Part<QAction>(w, "muKm"), Part<QAction>(w, "muMi"),
                                            Part<QAction>(w, "muNmi"), Part<QAction>(w, "muDeg")},
                                           {Part<QAction>(w, "mopNE"), Part<QAction>(w, "mopNW"),
                                            Part<QAction>(w, "mopSE"), Part<QAction>(w, "mopSW")}};
    for (const auto& items : groups) {
        QActionGroup* group = items.front()->actionGroup();
        QVERIFY(group);
        QCOMPARE(group->exclusionPolicy(), QActionGroup::ExclusionPolicy::Exclusive);
        // The order matters beyond the look of the menu: the other tests take actions()[code] as
        // the command for a setting's code, so place 0 has to be code 0, and so on.
        QCOMPARE(group->actions(), items);
        // One item is checked from the start, before any command has run.
        QCOMPARE(Checked(group).size(), 1);
    }
    // These switch on and off independently. In an exclusive group, triggering a checked item
    // would not uncheck it.
    for (QAction* toggle :
         {Part<QAction>(w, "mEllip"), Part<QAction>(w, "moCat"), Part<QAction>(w, "moAccu"),
          Part<QAction>(w, "moAzim"), Part<QAction>(w, "mEllArc"), Part<QAction>(w, "mGeodesic"),
          Part<QAction>(w, "moSound"), Part<QAction>(w, "moHints")})
        QVERIFY2(!toggle->actionGroup(), qPrintable(toggle->objectName()));
    QVERIFY2(!Part<QMenu>(w, "moPlus")->menuAction()->isVisible(), "the plus quadrant stays hidden");
}

// The code is both the number stored in AngleFormat and the place of the command in its group; the
// text appears in the status panel and in the menu title.
void OptionsTest::angleFormat_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("Deg/Frac") << int(Qt::Key_D) << 0 << "Deg";
    QTest::newRow("Deg/Min/Frac") << int(Qt::Key_M) << 1 << "DMF";
    // Choosing the format already in force still rebuilds the list once, since angleFormat()
    // expects one reset for every row.
    QTest::newRow("Deg/Min/Sec, the format in force") << int(Qt::Key_S) << 2 << "DMS";
    QTest::newRow("Infix DMS") << int(Qt::Key_I) << 3 << "Inf";
}

void OptionsTest::angleFormat() {
    QFETCH(int, key);
    QFETCH(int, code);
    QFETCH(QString, text);
    TMain& w = *window_;
    AddNamed(w.FixDB(), {"A", "B/PL", "C"});
    // Gives the selected fix fractional degrees and one negative coordinate, so its line has more
    // to format than whole numbers.
    w.FixDB().Put(MakeFix("B/PL", 52.5L, -21.25L), 2);
    w.FixDB().SelectLine(2);
    // Created after the fixes are in, so it counts only the resets caused by the command.
    QSignalSpy rebuilt(&w.FixDB().Model(), &QAbstractItemModel::modelReset);

    QVERIFY(Choose(w, {Qt::Key_A, Qt::Key(key)}));

    QCOMPARE(int(DisplaySettings.AngleFormat), code);
    QCOMPARE(Part<QLabel>(w, "xAng")->text(), text);
    QCOMPARE(Part<QMenu>(w, "mAngle")->title(), "&Angle Format: " + text);
    QCOMPARE(Checked(Part<QAction>(w, "maDeg")->actionGroup()),
             QStringList{Part<QAction>(w, "maDeg")->actionGroup()->actions()[code]->objectName()});
    QCOMPARE(rebuilt.count(), 1);
    // A model reset drops a view's selection, so the rebuild has to put it back on fix 2.
    QCOMPARE(w.FixDB().SelectedFix(), 2);
    QStringList expected;
    // The expected lines are made under the new format, so a list still showing the old format
    // would not match.
    for (int i = 1; i <= w.FixDB().Count(); ++i)
        expected << QString::fromLatin1(ListLine(w.FixDB().At(i)).c_str());
    QCOMPARE(ListLines(Part<TFixListView>(w, "xList")), expected);
}

void OptionsTest::distanceUnit_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    QTest::newRow("Kilometers") << int(Qt::Key_K) << 0 << "km";
    QTest::newRow("Miles") << int(Qt::Key_M) << 1 << "mi";
    QTest::newRow("Naut. Miles") << int(Qt::Key_N) << 2 << "nm";
    QTest::newRow("Degrees") << int(Qt::Key_D) << 3 << "deg";
}

void OptionsTest::distanceUnit() {
    QFETCH(int, key);
    QFETCH(int, code);
    QFETCH(QString, text);
    TMain& w = *window_;
    w.LogDB().SetNextFixEnabled(true); // as after a fix-to-fix distance

    QVERIFY(Choose(w, {Qt::Key_U, Qt::Key(key)}));
    QCOMPARE(int(DisplaySettings.DistanceUnit), code);
    QCOMPARE(Part<QLabel>(w, "xUnits")->text(), text);
    QCOMPARE(Part<QMenu>(w, "mDist")->title(), "Distance &Units: " + text);
    QCOMPARE(Checked(Part<QAction>(w, "muKm")->actionGroup()),
             QStringList{Part<QAction>(w, "muKm")->actionGroup()->actions()[code]->objectName()});
    // Distances in degrees end the chain that "&Next Fix" continues: the button goes off for code
    // 3 and stays on for 0, 1 and 2.
    QCOMPARE(Part<QPushButton>(w, "xNext")->isEnabled(), code != 3);

    // Back to kilometres: the chain stays broken after degrees, and goes on after any other unit.
    QVERIFY(Choose(w, {Qt::Key_U, Qt::Key_K}));
    QCOMPARE(Part<QLabel>(w, "xUnits")->text(), QString("km"));
    QCOMPARE(Part<QMenu>(w, "mDist")->title(), QString("Distance &Units: km"));
    QCOMPARE(Part<QPushButton>(w, "xNext")->isEnabled(), code != 3);
}

void OptionsTest::plusQuadrant() {
    TMain& w = *window_;
    const char* texts[] = {"NE", "NW", "SE", "SW"};
    // Each code differs from the one before, so every trigger after the first has to move the
    // check and change the title.
    for (int code : {3, 1, 2, 0}) {
        Part<QAction>(w, "mopNE")->actionGroup()->actions()[code]->trigger(); // the hidden commands
        QCOMPARE(int(DisplaySettings.PlusQuadrant), code);
        QCOMPARE(Part<QMenu>(w, "moPlus")->title(), QString("&Plus coordinates: ") + texts[code]);
        QCOMPARE(Checked(Part<QAction>(w, "mopNE")->actionGroup()),
                 QStringList{Part<QAction>(w, "mopNE")->actionGroup()->actions()[code]->objectName()});
    }
    // Sets the quadrant without going through a command. The last trigger left NE, so both the
    // title and the check have to move to SE.
    w.Options().SetPlusQuadrant(2);
    QCOMPARE(Part<QMenu>(w, "moPlus")->title(), QString("&Plus coordinates: SE"));
    QCOMPARE(Checked(Part<QAction>(w, "mopNE")->actionGroup()), QStringList{"mopSE"});
}

void OptionsTest::toggles_data() {
    // Keys of "&Options" entries: E elliptic latitude, G group, H accuracy, Z azimuth; D opens the elliptic
    // distances with E arc and G geodesic.
    QTest::addColumn<QString>("keys"); // one choice per word
    // The names stand in the order in which toggles() collects them, because the lists are
    // compared in order. Group and accuracy are on by default and are listed with "Off" once
    // unchecked.
    QTest::addColumn<QStringList>("checked");
    QTest::addColumn<bool>("nextFix"); // "&Next Fix" enabled afterwards
    // mEllDist is the check on the submenu's own entry, which is set while the arc, the geodesic
    // or both are on.
    QTest::newRow("elliptic arc on") << "DE" << QStringList{"mEllArc", "mEllDist"} << false;
    // Traced: DE sets the arc, the first DG sets the geodesic, the second clears it. The arc is
    // still on, so the submenu keeps its check.
    QTest::newRow("arc on, geodesic off again") << "DE DG DG" << QStringList{"mEllArc", "mEllDist"} << false;
    QTest::newRow("both on") << "DE DG" << QStringList{"mEllArc", "mGeodesic", "mEllDist"} << false;
    // The settings end where they began, yet "&Next Fix" stays off: each change of an elliptic
    // distance breaks the chain, and undoing it does not restore it.
    QTest::newRow("both off again") << "DE DG DE DG" << QStringList{} << false;
    QTest::newRow("azimuth in 0-360") << "Z" << QStringList{"moAzim"} << true;
    QTest::newRow("azimuth twice") << "Z Z" << QStringList{} << true;
    QTest::newRow("group off") << "G" << QStringList{"moCatOff"} << true;
    QTest::newRow("accuracy off") << "H" << QStringList{"moAccuOff"} << true;
}

void OptionsTest::toggles() {
    QFETCH(QString, keys);
    QFETCH(QStringList, checked);
    QFETCH(bool, nextFix);
    TMain& w = *window_;
    AddNamed(w.FixDB(), {"A", "B"});
    // Switched on beforehand, so a disabled button at the end can only come from the commands
    // chosen.
    w.LogDB().SetNextFixEnabled(true);
    QSignalSpy rebuilt(&w.FixDB().Model(), &QAbstractItemModel::modelReset);

    for (const QString& word : keys.split(' ')) {
        QList<Qt::Key> typed;
        // Qt's key codes for A to Z equal the character codes of the capitals, so the words in the
        // data have to be in upper case.
        for (QChar c : word)
            typed << Qt::Key(c.unicode());
        // An initializer list cannot be built from a list whose length is known only at run time,
        // so the two lengths are written out: one letter for an entry of "&Options", two for an
        // entry of its submenu.
        if (typed.size() == 1)
            QVERIFY(Choose(w, {typed[0]}));
        else
            QVERIFY(Choose(w, {typed[0], typed[1]}));
    }

    const auto& s = DisplaySettings;
    QStringList shown;
    if (Part<QAction>(w, "mEllArc")->isChecked())
        shown << "mEllArc";
    if (Part<QAction>(w, "mGeodesic")->isChecked())
        shown << "mGeodesic";
    if (Part<QMenu>(w, "mEllDist")->menuAction()->isChecked())
        shown << "mEllDist";
    if (Part<QAction>(w, "moAzim")->isChecked())
        shown << "moAzim";
    if (!Part<QAction>(w, "moCat")->isChecked())
        shown << "moCatOff";
    if (!Part<QAction>(w, "moAccu")->isChecked())
        shown << "moAccuOff";
    QCOMPARE(shown, checked);
    // The settings say what the checks show.
    QCOMPARE(s.EllipticArc, Part<QAction>(w, "mEllArc")->isChecked());
    QCOMPARE(s.GeodesicLine, Part<QAction>(w, "mGeodesic")->isChecked());
    QCOMPARE(s.AzimuthFullCircle, Part<QAction>(w, "moAzim")->isChecked());
    QCOMPARE(s.ShowGroup, Part<QAction>(w, "moCat")->isChecked());
    QCOMPARE(s.HighAccuracy, Part<QAction>(w, "moAccu")->isChecked());
    QCOMPARE(Part<QPushButton>(w, "xNext")->isEnabled(), nextFix);
    // Only the accuracy changes the list's lines (the list always shows the group).
    QCOMPARE(rebuilt.count(), checked.contains("moAccuOff") ? 1 : 0);
}

void OptionsTest::ellipticLatitude() {
    TMain& w = *window_;
    WinFixDB& db = w.FixDB();
    const long double places[][2] = {
        {52.229676L, 21.012229L}, {-33.86882L, 151.209296L}, {0, -77.5L}, {89.9L, 10}, {-45, -179.99L}};
    for (const auto& p : places)
        db.Add(MakeFix("F" + std::to_string(db.Count() + 1), p[0], p[1]));
    db.Insert(FixRecord{}, 3); // an entry without coordinates
    db.SelectLine(4);
    // Copies taken before the command, because the conversion rewrites the positions in the
    // database.
    std::vector<FixRecord> before;
    for (int i = 1; i <= db.Count(); ++i)
        before.push_back(db.Get(i));
    const QStringList lines = ListLines(Part<TFixListView>(w, "xList"));
    w.LogDB().SetNextFixEnabled(true);
    QSignalSpy rebuilt(&db.Model(), &QAbstractItemModel::modelReset);

    QVERIFY(Choose(w, {Qt::Key_E}));
    QVERIFY(!DisplaySettings.EllipticLatitude);
    QVERIFY(!Part<QAction>(w, "mEllip")->isChecked());
    QCOMPARE(Part<QLabel>(w, "xEllip")->text(), QString("Spherical"));
    QVERIFY(!Part<QPushButton>(w, "xNext")->isEnabled());
    // The conversion works with the list's line updates off and has to switch them on again, or
    // later changes would not reach the list.
    QVERIFY(db.ListUpdatesEnabled);
    // The displayed numbers stay the same, so the list needs no rebuild, and its lines and
    // selection are left as they were.
    QCOMPARE(rebuilt.count(), 0);
    QCOMPARE(db.SelectedFix(), 4);
    QCOMPARE(ListLines(Part<TFixListView>(w, "xList")), lines);
    // The entry without coordinates has to pass through the conversion without a message.
    QVERIFY(errors_.isEmpty());
    for (int i = 1; i <= db.Count(); ++i) {
        const FixRecord& now = db.At(i);
        const FixRecord& was = before[std::size_t(i - 1)];
        QCOMPARE(now.Valid, was.Valid);
        QCOMPARE(now.Name, was.Name);
        // An entry without coordinates has no place to compare; its validity and name were checked
        // above.
        if (!was.Valid)
            continue;
        // The numbers stay, up to the six-byte storage of z, which near the pole costs the arcsine up to
        // 3e-8 degrees (at 89.9); the place moves by the difference of the two latitudes.
        DisplaySettings.EllipticLatitude = true;
        // Each record is read under the setting it was stored for: the old one as ellipsoidal, the
        // new one as spherical. The switch has to end at false again, since that is the state the
        // menu left.
        const Shown old = ShownOf(was);
        DisplaySettings.EllipticLatitude = false;
        const Shown shown = ShownOf(now);
        const QByteArray name = QByteArray::fromStdString(now.Name);
        QVERIFY2(std::fabs(shown.lat - old.lat) < 1e-7L, name);
        QVERIFY2(std::fabs(shown.lon - old.lon) < 1e-9L, name);
        // The two latitudes agree at the equator and at the poles and differ most near 45 degrees.
        // So the fixes at 52.2, -33.9 and -45 have to move by more than 1e-4, while those at 0 and
        // 89.9 stay below it.
        const bool moves = std::fabs(old.lat) > 1 && std::fabs(old.lat) < 89;
        QCOMPARE(std::fabs(GeocentricLatitude(now.Position) - GeocentricLatitude(was.Position)) > 1e-4L,
                 moves);
    }

    QVERIFY(Choose(w, {Qt::Key_E}));
    QVERIFY(DisplaySettings.EllipticLatitude);
    QCOMPARE(Part<QLabel>(w, "xEllip")->text(), QString("Ellipsoid"));
    // The way back is checked on the stored vectors, including the position of the entry without
    // coordinates, which has to come back as well.
    for (int i = 1; i <= db.Count(); ++i) {
        const Vector& now = db.At(i).Position;
        const Vector& was = before[std::size_t(i - 1)].Position;
        // Two conversions through six-byte reals: near the pole the latitude's loss above moves x and y
        // by up to 5e-10 (3 mm on the Earth).
        const QByteArray name = QByteArray::fromStdString(db.At(i).Name);
        QVERIFY2(std::fabs(now.x - was.x) < 1e-9L, name);
        QVERIFY2(std::fabs(now.y - was.y) < 1e-9L, name);
        // The bound for z is tighter because z is the sine of the latitude and hardly changes near
        // the pole: at 89.9 degrees an error of 5e-10 in x and y moves z by only about 0.0017
        // times as much, near 1e-12.
        QVERIFY2(std::fabs(now.z - was.z) < 1e-11L, name);
    }
}

// With no fixes to convert, the command still has to change the setting, the check and the
// caption, and still break the chain of "&Next Fix".
void OptionsTest::ellipticLatitudeEmpty() {
    TMain& w = *window_;
    w.LogDB().SetNextFixEnabled(true);
    QVERIFY(Choose(w, {Qt::Key_E}));
    QVERIFY(!DisplaySettings.EllipticLatitude);
    QVERIFY(!Part<QAction>(w, "mEllip")->isChecked());
    QCOMPARE(Part<QLabel>(w, "xEllip")->text(), QString("Spherical"));
    QVERIFY(!Part<QPushButton>(w, "xNext")->isEnabled());
    QCOMPARE(w.FixDB().Count(), 0);
    QCOMPARE(Part<QLabel>(w, "xNoFix")->text(), QString("N = 0"));
}

void OptionsTest::hints() {
    TMain& w = *window_;
    const QList<QWidget*> hinted = {Part<QPushButton>(w, "xFFDist"), Part<QPushButton>(w, "xInters"),
                                    Part<QLabel>(w, "xNoFix"),       Part<QLabel>(w, "xEllip"),
                                    Part<QLabel>(w, "xAng"),         Part<QLabel>(w, "xUnits"),
                                    Part<QFrame>(w, "xLinePan"),     Part<QToolButton>(w, "xLineUp"),
                                    Part<TFixListView>(w, "xList"),  Part<QFrame>(w, "xDisPanel")};
    for (QWidget* widget : hinted)
        QVERIFY2(HintShows(widget), qPrintable(widget->objectName()));
    // The result lines show no hint even while hints are on. Qt passes a tooltip event that a
    // widget ignores to its parent, so a hint from an enclosing widget would count here too.
    for (QWidget* line :
         {static_cast<QWidget*>(Part<QLabel>(w, "xOut1")), static_cast<QWidget*>(Part<QLabel>(w, "xOut2")),
          static_cast<QWidget*>(Part<QLabel>(w, "xOut3"))})
        QVERIFY2(!HintShows(line), qPrintable(line->objectName()));

    QVERIFY(Choose(w, {Qt::Key_B}));
    QVERIFY(!DisplaySettings.BalloonHints);
    QVERIFY(!Part<QAction>(w, "moHints")->isChecked());
    for (QWidget* widget : hinted)
        QVERIFY2(!HintShows(widget), qPrintable(widget->objectName()));
    QCOMPARE(Part<QPushButton>(w, "xFFDist")->toolTip(),
             QString("Distance between two fixes")); // kept for when they come back

    QVERIFY(Choose(w, {Qt::Key_B}));
    QVERIFY(DisplaySettings.BalloonHints);
    QVERIFY(Part<QAction>(w, "moHints")->isChecked());
    QVERIFY(HintShows(Part<QPushButton>(w, "xFFDist")));
}

void OptionsTest::sound() {
    TMain& w = *window_;
    SoundRecorder sound;
    SetSoundService(&sound);
    const auto playAll = [] {
        for (int cue : {cueError, cueInput, cueQuestion, cueDone})
            PlayCue(cue);
    };
    QVERIFY(Choose(w, {Qt::Key_S}));
    QVERIFY(!DisplaySettings.SoundOn);
    QVERIFY(!Part<QAction>(w, "moSound")->isChecked());
    playAll();
    // Logging a result is tried as well as the direct cues, since it must also keep quiet while
    // sound is off.
    w.LogDB().LogResult("Azimuth from A to B", "", "12 deg");
    // Only noted here and checked after the recorder is detached, because a failing QVERIFY leaves
    // the function at once and the recorder is a local object.
    const bool silent = sound.played.empty();

    QVERIFY(Choose(w, {Qt::Key_S}));
    QVERIFY(Part<QAction>(w, "moSound")->isChecked());
    playAll();
    // The service holds a pointer to the local recorder, so it is detached before the recorder
    // goes out of scope.
    SetSoundService(nullptr);
    QVERIFY(silent);
    // Four cues from the second playAll() and nothing more: the first round left no trace, and
    // switching sound on plays nothing itself.
    QCOMPARE(sound.played.size(), std::size_t(4));
}

// Supplies a main() that creates the QApplication before the test object, as the widgets need one.
QTEST_MAIN(OptionsTest)
#include "OptionsTest.moc"
