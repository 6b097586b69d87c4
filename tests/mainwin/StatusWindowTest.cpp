// The status file from the main window: "&Save Status" and "&Reload Status" chosen with their keys bring
// back the settings with their indicators, every fix with the first one selected and every log record
// with the newest shown; the first showing loads the file; a deleted file empties the window without a
// word, a broken one shows its message; Yes on leaving saves, and a save that fails keeps the old file and
// the window open. A window of the tests that is given no file neither reads nor writes the status file
// beside the program, where a user's own lies.
#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>

#include "mainwin/OptionCommands.h"
#include "mainwin/ProgramDirectory.h"
#include "mainwin/StatusCommands.h"
#include "mainwin/StatusFile.h"
#include "mainwin/Tc_Main.h"
#include "settings/DisplaySettings.h"
#include "tests/mainwin/MainWinTesting.h"
#include "tests/support/CoreState.h"
#include "tests/support/FileFaults.h"
#include "tests/support/ModalKeys.h"

// Drives the real main window with keys and menu entries on a tellarc.inf of its own. folder_
// lives as long as the test object, so the file of one test would be met by the next if init did
// not remove it; messages the window would show are gathered in errors_.
class StatusWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { StartCoreAtDefaults(); }
    void init();
    void cleanup();

    void saveAndReload();
    void firstShowLoads();
    void reloadDeletedFile();
    void brokenFile();
    void leaveWithYesSaves();
    void failedSaveOnLeaving();
    void programsOwnFileLeftAlone();

private:
    QString StatusPath() const { return folder_.filePath("tellarc.inf"); }
    // "(none)" tells a file that cannot be opened from one that is empty.
    QByteArray FileBytes() const {
        QFile file(StatusPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
    }
    void WriteFile(const QByteArray& bytes) const {
        QFile file(StatusPath());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }
    // A window on the test's status file, shown and active.
    std::unique_ptr<TMain> Window() const {
        auto window = std::make_unique<TMain>();
        // Set before the window is shown, because the first showing loads the file. If showing
        // fails the result is null, which each caller checks before use.
        window->Status().SetStatusFileName(StatusPath());
        if (!ShowActive(*window))
            return nullptr;
        return window;
    }

    QTemporaryDir folder_;
    QStringList errors_;
};

namespace {

// Chooses an entry of "&File" with its letter, as a user does.
bool ChooseFile(TMain& window, Qt::Key key) {
    if (!OpenMenu(window, Part<QMenu>(window, "mFile"), Qt::Key_F))
        return false;
    QTest::keyClick(Part<QMenu>(window, "mFile"), key);
    return QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; });
}

// What the user sees of the settings: the panels, the captions and every checked item of the menu.
QStringList Indicators(const TMain& w) {
    QStringList shown = {Part<QLabel>(w, "xEllip")->text(), Part<QLabel>(w, "xAng")->text(),
                         Part<QLabel>(w, "xUnits")->text(), Part<QMenu>(w, "mAngle")->title(),
                         Part<QMenu>(w, "mDist")->title(),  Part<QMenu>(w, "moPlus")->title()};
    // Only checked entries are named, so one that loses its check mark makes the list shorter. An
    // action without an object name, as a submenu's own action is by default, is listed by its
    // text.
    for (QAction* item :
         {Part<QAction>(w, "mEllip"),  Part<QAction>(w, "moCat"),   Part<QAction>(w, "maDeg"),
          Part<QAction>(w, "maDMF"),   Part<QAction>(w, "maDMS"),   Part<QAction>(w, "maInf"),
          Part<QAction>(w, "mopNE"),   Part<QAction>(w, "mopNW"),   Part<QAction>(w, "mopSE"),
          Part<QAction>(w, "mopSW"),   Part<QAction>(w, "moAccu"),  Part<QAction>(w, "muKm"),
          Part<QAction>(w, "muMi"),    Part<QAction>(w, "muNmi"),   Part<QAction>(w, "muDeg"),
          Part<QAction>(w, "moAzim"),  Part<QAction>(w, "mEllArc"), Part<QAction>(w, "mGeodesic"),
          Part<QAction>(w, "moSound"), Part<QAction>(w, "moHints"), Part<QMenu>(w, "mEllDist")->menuAction()})
        if (item->isChecked())
            shown << (item->objectName().isEmpty() ? item->text() : item->objectName());
    shown << (Part<QPushButton>(w, "xNext")->isEnabled() ? "xNext" : "");
    return shown;
}

QStringList Records(const WinLogDB& log) {
    QStringList records;
    for (int n = 1; n <= log.Count(); ++n)
        records << QString::fromStdString(log.GetLine(n, 1) + "|" + log.GetLine(n, 2) + "|" +
                                          log.GetLine(n, 3));
    return records;
}

} // namespace

void StatusWindowTest::init() {
    StartCoreAtDefaults();
    QFile::remove(StatusPath());
    CollectErrors(errors_);
}

void StatusWindowTest::cleanup() {
    StopCollectingErrors();
    ResetCoreState();
}

void StatusWindowTest::saveAndReload() {
    auto window = Window();
    QVERIFY(window);
    TMain& w = *window;
    AddNamed(w.FixDB(), {"WAW/PL", "KRK/PL", "LIM"});
    // An entry without coordinates in second place, so the file must hold four fixes and keep
    // their order.
    w.FixDB().Insert(FixRecord{}, 2);
    w.FixDB().SelectLine(3);
    for (int n = 1; n <= 3; ++n)
        w.LogDB().Add("record " + std::to_string(n), "second", "third " + std::to_string(n));
    w.LogDB().ShowLogLine(1);
    // Every setting away from its default, through the window's setters and commands.
    Part<QAction>(w, "mEllip")->trigger();
    Part<QAction>(w, "moCat")->trigger();
    Part<QAction>(w, "maInf")->trigger();
    w.Options().SetPlusQuadrant(3);
    Part<QAction>(w, "moAccu")->trigger();
    Part<QAction>(w, "muNmi")->trigger();
    Part<QAction>(w, "moAzim")->trigger();
    Part<QAction>(w, "mEllArc")->trigger();
    Part<QAction>(w, "mGeodesic")->trigger();
    Part<QAction>(w, "moSound")->trigger();
    Part<QAction>(w, "moHints")->trigger();
    // Taken before the save: "0 0 3 3 0 2 1 1 1 0 0 3 0 0 ", with no field at its default. The
    // state after the reload is measured against these copies.
    const std::string settings = StatusSettingsLine(DisplaySettings);
    const QStringList indicators = Indicators(w);
    const QStringList names = NamesOf(w.FixDB());
    const QStringList lines = ListLines(Part<TFixListView>(w, "xList"));
    const QStringList records = Records(w.LogDB());

    QVERIFY(ChooseFile(w, Qt::Key_S));
    QVERIFY(FileBytes().startsWith("0 0 3 3 0 2 1 1 1 0 0 3 0 0 \r\n4\r\nWAW/PL "));
    QVERIFY(FileBytes().endsWith("record 3\r\nsecond\r\nthird 3\r\n"));

    // Everything changed again, then the file read back.
    for (QAction* item :
         {Part<QAction>(w, "mEllip"), Part<QAction>(w, "moCat"), Part<QAction>(w, "maDMS"),
          Part<QAction>(w, "mopNE"), Part<QAction>(w, "moAccu"), Part<QAction>(w, "muKm"),
          Part<QAction>(w, "moAzim"), Part<QAction>(w, "mEllArc"), Part<QAction>(w, "mGeodesic"),
          Part<QAction>(w, "moSound"), Part<QAction>(w, "moHints")})
        item->trigger();
    // Undoing every change must land exactly on the defaults; the settings found after the reload
    // can then come only from the file.
    QCOMPARE(StatusSettingsLine(DisplaySettings), StatusSettingsLine(DisplaySettingsRecord{}));
    QVERIFY(Indicators(w) != indicators);
    // Other contents than the saved ones, so the reload has to replace them and not add to them.
    w.FixDB().Clear();
    AddNamed(w.FixDB(), {"OTHER"});
    w.LogDB().Clear();
    QVERIFY(ChooseFile(w, Qt::Key_R));

    QVERIFY(errors_.isEmpty());
    QCOMPARE(StatusSettingsLine(DisplaySettings), settings);
    QCOMPARE(Indicators(w), indicators);
    QCOMPARE(NamesOf(w.FixDB()), names);
    QCOMPARE(ListLines(Part<TFixListView>(w, "xList")), lines);
    QCOMPARE(w.FixDB().SelectedFix(), 1);
    QCOMPARE(Part<QLabel>(w, "xNoFix")->text(), QString("N = 4"));
    // Had the load left updates off, later fixes would no longer reach the list.
    QVERIFY(w.FixDB().ListUpdatesEnabled);
    QCOMPARE(Records(w.LogDB()), records);
    QCOMPARE(w.LogDB().CurLine(), 3);
    QCOMPARE(Part<QLabel>(w, "xOut1")->text(), QString("record 3"));
    QCOMPARE(Part<QLabel>(w, "xOut3")->text(), QString("third 3"));
}

void StatusWindowTest::firstShowLoads() {
    // Position 3 is 0 for "Deg", position 6 is 3 for "deg" as the distance unit, position 5 turns
    // high accuracy off, 9 the geodesic line on and 11 the hints off. Two fixes and one record
    // follow.
    WriteFile("1 1 0 0 0 3 0 0 1 1 0 0 0 0 \r\n2\r\nA 1N 2E\r\nB 3S 4W\r\nr1\r\nr2\r\nr3\r\n");
    auto window = Window();
    QVERIFY(window);
    TMain& w = *window;
    QCOMPARE(NamesOf(w.FixDB()), (QStringList{"A", "B"}));
    QCOMPARE(w.FixDB().SelectedFix(), 1);
    QCOMPARE(Part<QLabel>(w, "xNoFix")->text(), QString("N = 2"));
    QCOMPARE(Part<QLabel>(w, "xAng")->text(), QString("Deg"));
    QCOMPARE(Part<QLabel>(w, "xUnits")->text(), QString("deg"));
    QCOMPARE(Part<QMenu>(w, "mDist")->title(), QString("Distance &Units: deg"));
    QVERIFY(!Part<QAction>(w, "moAccu")->isChecked());
    QVERIFY(Part<QAction>(w, "mGeodesic")->isChecked());
    QVERIFY(Part<QMenu>(w, "mEllDist")->menuAction()->isChecked());
    QVERIFY(!Part<QAction>(w, "moHints")->isChecked());
    QVERIFY(!Part<QPushButton>(w, "xNext")->isEnabled());
    QCOMPARE(Part<QLabel>(w, "xOut1")->text(), QString("r1"));
    QCOMPARE(Part<QLabel>(w, "xLine")->text(), QString("Line 1"));
    QVERIFY(errors_.isEmpty());
}

void StatusWindowTest::reloadDeletedFile() {
    WriteFile("1 1 0 0 1 1 0 0 0 1 1 0 0 0 \r\n1\r\nA 1N 2E\r\nr1\r\n\r\n\r\n");
    auto window = Window();
    QVERIFY(window);
    TMain& w = *window;
    QCOMPARE(w.FixDB().Count(), 1);
    // The file says unit 1 and 2 is set by hand: the checks below can tell a kept setting (2) from
    // the file's (1) and from the default (0).
    w.Options().SetDistanceUnit(2);
    QVERIFY(QFile::remove(StatusPath()));

    QVERIFY(ChooseFile(w, Qt::Key_R));
    // Clearing the fixes and the log does not depend on the file being there, while the settings
    // change only when a file can be read.
    QCOMPARE(w.FixDB().Count(), 0);
    QCOMPARE(ListLines(Part<TFixListView>(w, "xList")), QStringList{});
    QCOMPARE(Part<QLabel>(w, "xNoFix")->text(), QString("N = 0"));
    QCOMPARE(w.LogDB().Count(), 0);
    QCOMPARE(Part<QLabel>(w, "xOut1")->text(), QString());
    QCOMPARE(int(DisplaySettings.DistanceUnit), 2);
    QCOMPARE(Part<QLabel>(w, "xUnits")->text(), QString("nm"));
    QVERIFY(errors_.isEmpty());
}

void StatusWindowTest::brokenFile() {
    // The settings read, the count not: the settings stay applied, no fix is added, the message shows.
    WriteFile("1 1 1 0 1 2 0 0 0 1 1 0 0 0 \r\nmany\r\nA 1N 2E\r\nr1\r\n\r\n\r\n");
    auto window = Window();
    QVERIFY(window);
    TMain& w = *window;
    QCOMPARE(errors_, QStringList{"Invalid numeric input"});
    // Angle format 1 and unit 2 come from the settings line, which was complete before "many"
    // broke the reading of the count.
    QCOMPARE(Part<QLabel>(w, "xAng")->text(), QString("DMF"));
    QCOMPARE(Part<QLabel>(w, "xUnits")->text(), QString("nm"));
    QCOMPARE(w.FixDB().Count(), 0);
    QCOMPARE(w.LogDB().Count(), 0);
    // Switched on again in spite of the failure, so that fixes added later show in the list.
    QVERIFY(w.FixDB().ListUpdatesEnabled);
}

void StatusWindowTest::leaveWithYesSaves() {
    auto window = Window();
    QVERIFY(window);
    TMain& w = *window;
    w.FixDB().Add(MakeFix("WAW/PL", 52.229676L, 21.012229L));
    w.LogDB().Add("one", "two", "three");
    QSignalSpy closed(&w, &TMain::Closed);
    ModalKeys keys;
    // The answer is arranged before close(), because the question is a modal box that would
    // otherwise hold up the test. Return chooses Yes.
    keys.Expect("AlertBox", Qt::Key_Return);
    w.close();
    QTRY_VERIFY(keys.Done());
    QCOMPARE(closed.count(), 1);
    QCOMPARE(FileBytes(), QByteArray("1 1 2 0 1 0 0 0 0 1 1 0 0 0 \r\n1\r\nWAW/PL 52.229676N 21.012229E\r\n"
                                     "one\r\ntwo\r\nthree\r\n"));
}

void StatusWindowTest::failedSaveOnLeaving() {
    const QByteArray old = "1 1 2 0 1 0 0 0 0 1 1 0 0 0 \r\n0\r\n";
    WriteFile(old);
    auto window = Window();
    QVERIFY(window);
    TMain& w = *window;
    w.FixDB().Add(MakeFix("NEW", 1, 2));
    QSignalSpy closed(&w, &TMain::Closed);

    const QByteArray folder = QFile::encodeName(folder_.path());
    // The file loses its write permission and so does the folder, so neither writing in place nor
    // putting a new file there can succeed. This comes after the window has loaded.
    QCOMPARE(chmod(QFile::encodeName(StatusPath()).constData(), 0444), 0);
    QCOMPARE(chmod(folder.constData(), 0555), 0);
    {
        // Root would write in spite of these modes, so that ability is set aside for the two
        // attempts only.
        const WithoutPermissionOverrides asAnyUser;
        ModalKeys keys;
        keys.Expect("AlertBox", Qt::Key_Return);
        w.close();
        QTRY_VERIFY(keys.Done());
        QVERIFY(ChooseFile(w, Qt::Key_S)); // "&Save Status" fails the same way
    }
    // Write permission returns before the checks, so that the temporary folder can be removed even
    // when one of them ends the test.
    chmod(folder.constData(), 0755);
    chmod(QFile::encodeName(StatusPath()).constData(), 0644);

    QCOMPARE(errors_, (QStringList{"File access denied", "File access denied"}));
    QVERIFY(w.isVisible());
    QCOMPARE(closed.count(), 0);
    QCOMPARE(FileBytes(), old);
    // Hidden files are listed too, so a leftover under a dotted name would be found.
    QCOMPARE(QDir(folder_.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"tellarc.inf"});
}

void StatusWindowTest::programsOwnFileLeftAlone() {
    // The file a user's run left beside the program, placed for this test when there is none (and removed
    // after it), used as it stands when there is: either way it must come through byte for byte.
    const QString programsFile = ProgramDirectory() + StatusFileName;
    QFile placed(programsFile);
    // NewOnly fails when the file exists, so a user's file is not overwritten, and the result
    // tells whether removal is due.
    const bool ours = placed.open(QIODevice::WriteOnly | QIODevice::NewOnly);
    if (ours) {
        // Two fixes and a record, so a window that read this file would not show the counts of 0
        // expected below.
        placed.write("0 0 2 0 0 0 0 0 0 0 0 0 0 0 \r\n2\r\nAAA 10N 10E\r\nBBB 20N 20E\r\nx\r\ny\r\nz\r\n");
        placed.close();
    }
    // Runs on every return from the test, also when a QVERIFY ends it early. It is declared before
    // the window, so the window is destroyed first.
    const auto removePlaced = qScopeGuard([&] {
        if (ours)
            QFile::remove(programsFile);
    });
    QFile before(programsFile);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray programsBytes = before.readAll();
    before.close();

    // Built directly and not through Window(), so no file name is set from the test.
    auto window = std::make_unique<TMain>();
    TMain& w = *window;
    QVERIFY(!w.Status().StatusFileName().isEmpty());
    // ProgramDirectory() ends in a slash, as its joining with StatusFileName above shows, so one
    // is added to the path before comparing.
    QVERIFY2(QFileInfo(w.Status().StatusFileName()).absolutePath() + '/' != ProgramDirectory(),
             qPrintable(w.Status().StatusFileName()));
    QVERIFY(ShowActive(w));
    QCOMPARE(w.FixDB().Count(), 0);
    QCOMPARE(w.LogDB().Count(), 0);
    QCOMPARE(Part<QLabel>(w, "xNoFix")->text(), QString("N = 0"));
    QVERIFY(errors_.isEmpty());

    // Yes on leaving saves into the window's own file.
    w.FixDB().Add(MakeFix("WAW/PL", 52.229676L, 21.012229L));
    ModalKeys keys;
    keys.Expect("AlertBox", Qt::Key_Return);
    w.close();
    QTRY_VERIFY(keys.Done());
    // The closed window still exists, as the test owns it, so its file name can still be asked
    // for.
    QFile saved(w.Status().StatusFileName());
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QVERIFY(saved.readAll().contains("\r\n1\r\nWAW/PL 52.229676N 21.012229E\r\n"));
    QFile after(programsFile);
    QVERIFY(after.open(QIODevice::ReadOnly));
    QCOMPARE(after.readAll(), programsBytes);
}

QTEST_MAIN(StatusWindowTest)
#include "StatusWindowTest.moc"
