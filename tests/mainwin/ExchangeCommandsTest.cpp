// "&Open Fix File" and "&Write Fix File" on GPX and CSV files, chosen with the menus' keys as a user
// would: the platform's dialogs offer the four file types, fix files first; the format follows the
// extension; after a GPX or CSV file the summary line is shown as a notice; a malformed file shows its
// message and adds nothing; the questions are those of fix files.
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>

#include "feedback/BoxPictures.h"
#include "feedback/D_Alert.h"
#include "mainwin/FixCommands.h"
#include "mainwin/Tc_Main.h"
#include "operations/Operations.h"
#include "settings/DisplaySettings.h"
#include "tests/mainwin/MainWinTesting.h"
#include "tests/support/CoreState.h"
#include "tests/support/ModalKeys.h"

// Drives the open and write commands of a live main window with menu keys, then compares the fix
// store, the list on screen, the collected error messages and the written files with what each
// format should give. One test goes through the platform's own file dialogs; the others hand the
// command a path through SetFileChooser and concentrate on the questions and results. The answers
// to modal boxes are queued in ModalKeys before the menu keys are sent, so that they are ready
// when a box opens. Messages go to errors_, which init connects and cleanup releases around each
// test.
class ExchangeCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { StartCoreAtDefaults(); }
    // Qt Test runs this before each test function and before each data row, so every row starts
    // from the default core state.
    void init() {
        StartCoreAtDefaults();
        CollectErrors(errors_);
    }
    // Runs after a failed check too, which leaves the test function early, so collecting ends with
    // the test in either case.
    void cleanup() { StopCollectingErrors(); }

    void platformDialogsOfferTheFormats();
    void openByExtension_data();
    void openByExtension();
    void aFailedOpenLeavesTheSelection();
    void writeByExtension();

private:
    QStringList errors_;
};

namespace {

// Gives four fixes: two waypoints and two track points, the latter named T1P1 and T1P2 for want of
// names of their own. Latitude 95 lies beyond 90, so the third waypoint is skipped. The summary
// counts one changed name: the accented one, which becomes KRAKOWGLOWNY. Putting Warsaw/PL into
// capitals does not count as a change.
const char* const Gpx = R"(<?xml version="1.0" encoding="UTF-8"?>
<gpx version="1.1" creator="other">
  <wpt lat="52.229676" lon="21.012229"><name>Warsaw/PL</name></wpt>
  <wpt lat="50.064650" lon="19.944980"><name>Kraków Główny</name></wpt>
  <wpt lat="95" lon="0"><name>Nowhere</name></wpt>
  <trk><trkseg><trkpt lat="1" lon="2"/><trkpt lat="1.1" lon="2.1"/></trkseg></trk>
</gpx>
)";

} // namespace

// The real dialogs, driven with keys: the types on offer, fix files chosen at the start, a GPX name
// typed into the open dialog and a CSV name into the save dialog.
void ExchangeCommandsTest::platformDialogsOfferTheFormats() {
    QTemporaryDir folder;
    const QString gpx = folder.filePath("trip.gpx");
    const QString csv = folder.filePath("out.csv");
    WriteFile(gpx, Gpx);
    TMain window;
    QVERIFY(ShowActive(window));

    const QStringList offered{"Fix files (*.fix)", "GPX files (*.gpx)", "CSV files (*.csv)", "All files (*)"};
    QStringList filters;
    QString selected;
    QString summary;
    // Makes the callback that fills in a file dialog. The path is captured by value because the
    // returned callback outlives this call's parameter; filters and selected are captured by
    // reference, so the test can compare them once the dialog has closed.
    const auto typeName = [&](const QString& path) {
        return [&, path](QWidget* box) {
            auto* dialog = qobject_cast<QFileDialog*>(box);
            QVERIFY(dialog);
            filters = dialog->nameFilters();
            selected = dialog->selectedNameFilter();
            auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
            QVERIFY(name);
            // Focus arrives only as events are processed; the retrying check keeps the event loop
            // running until it does.
            QTRY_VERIFY(name->hasFocus());
            QTest::keyClicks(name, path);
        };
    };
    {
        // The block ends this ModalKeys before another is created for the save dialog. The store
        // is still empty here, so no replace question comes between the file dialog and the
        // summary.
        ModalKeys keys;
        keys.Expect("xLoad", Qt::Key_Return, Qt::NoModifier, typeName(gpx));
        keys.Expect("AlertBox", Qt::Key_Return, Qt::NoModifier,
                    [&](QWidget* box) { summary = BoxLines(box); });
        ChooseFromMenu(window, Part<QMenu>(window, "mFile"), Qt::Key_F, Qt::Key_O);
        QTRY_VERIFY(keys.Done());
        QVERIFY(!keys.Bitten());
    }
    QCOMPARE(filters, offered);
    QCOMPARE(selected, offered.first());
    QCOMPARE(summary, QString("4 points read; 1 name changed, 2 names generated; 1 point skipped: "
                              "1 coordinate out of range."));
    QCOMPARE(NamesOf(window.FixDB()), (QStringList{"WARSAW/PL", "KRAKOWGLOWNY", "T1P1", "T1P2"}));

    // Without this the list from the open dialog could pass for that of the save dialog.
    filters.clear();
    {
        ModalKeys keys;
        keys.Expect("xSave", Qt::Key_Return, Qt::NoModifier, typeName(csv));
        ChooseFromMenu(window, Part<QMenu>(window, "mFile"), Qt::Key_F, Qt::Key_W);
        QTRY_VERIFY(keys.Done());
        QVERIFY(!keys.Bitten());
    }
    QCOMPARE(filters, offered);
    QCOMPARE(selected, offered.first());
    // Written from the store, so the changed and generated names appear here, in store order, with
    // six decimals and CR LF line ends. The skipped waypoint leaves no trace.
    QCOMPARE(Content(csv), QString("name,latitude,longitude\r\n"
                                   "WARSAW/PL,52.229676,21.012229\r\n"
                                   "KRAKOWGLOWNY,50.064650,19.944980\r\n"
                                   "T1P1,1.000000,2.000000\r\n"
                                   "T1P2,1.100000,2.100000\r\n"));
    QVERIFY(errors_.isEmpty());
}

void ExchangeCommandsTest::openByExtension_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("answer");      // the key typed into the replace question
    QTest::addColumn<QString>("summary"); // the line shown after the load; "" when none is
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("error");

    QTest::newRow("GPX, No appends") << "trip.gpx" << QByteArray(Gpx) << int(Qt::Key_N)
                                     << "4 points read; 1 name changed, 2 names generated; 1 point skipped: "
                                        "1 coordinate out of range."
                                     << QStringList{"OLD", "WARSAW/PL", "KRAKOWGLOWNY", "T1P1", "T1P2"} << "";
    // The content starts with a UTF-8 byte order mark, which must not become part of the first
    // column's name. The hex escape ends only because N is no hex digit: a header starting with A
    // to F would be swallowed by it. Record B has no latitude and is skipped; it also ends the
    // file without a line end.
    QTest::newRow("CSV in capitals, Yes replaces")
        << "LIST.CSV" << QByteArray("\xEF\xBB\xBFName,Lat,Lon\r\nWAW/PL,52.2,21\r\nB,,3")
        << int(Qt::Key_Return) << "1 point read; 1 point skipped: 1 coordinate missing."
        << QStringList{"WAW/PL"} << "";
    QTest::newRow("another extension is a fix file: no summary")
        << "list.txt" << QByteArray("WAW/PL 52.2N 21E\r\n") << int(Qt::Key_N) << ""
        << QStringList{"OLD", "WAW/PL"} << "";
    QTest::newRow("a malformed CSV: its message, nothing added")
        << "bad.csv" << QByteArray("name,lat,lon\nA,1,2\n\"B,3,4\n") << int(Qt::Key_N) << ""
        << QStringList{"OLD"} << "Error reading CSV file, line 3: a quoted field is not closed";
    QTest::newRow("a malformed GPX with Yes: cleared, nothing added")
        << "bad.gpx" << QByteArray("<gpx>\n<wpt lat=\"1\" lon=\"2\">\n</gpx>") << int(Qt::Key_Return) << ""
        << QStringList{} << "Error reading GPX file, line 3: start-end tags mismatch";
}

void ExchangeCommandsTest::openByExtension() {
    QFETCH(QString, file);
    QFETCH(QByteArray, content);
    QFETCH(int, answer);
    QFETCH(QString, summary);
    QFETCH(QStringList, names);
    QFETCH(QString, error);

    QTemporaryDir folder;
    WriteFile(folder.filePath(file), content.toStdString());
    TMain window;
    QVERIFY(ShowActive(window));
    // The replace question is asked only when the store holds something; this fix makes it appear
    // in each row.
    window.FixDB().Add(MakeFix("OLD", 1, 1));
    // The callback refers to folder, which is declared before window and therefore outlives it.
    window.Commands().SetFileChooser(
        [&](TFixCommands::FileDialog, const QString&, const QString&) { return folder.filePath(file); });
    QString question;
    QString shown;
    // The icons beside the question and beside the summary.
    QImage questionIcon;
    QImage summaryIcon;
    // Copies the picture while the box exists. QImage compares by content, which QPixmap does not
    // offer.
    auto icon = [](QWidget* box) { return box->findChild<QLabel*>("xIcon")->pixmap().toImage(); };
    ModalKeys keys;
    keys.Expect("AlertBox", answer, Qt::NoModifier, [&](QWidget* box) {
        question = BoxLines(box);
        questionIcon = icon(box);
    });
    // Queued only where a summary is due; otherwise Done() would wait for a box that never comes.
    if (!summary.isEmpty())
        keys.Expect("AlertBox", Qt::Key_Return, Qt::NoModifier, [&](QWidget* box) {
            shown = BoxLines(box);
            summaryIcon = icon(box);
        });
    ChooseFromMenu(window, Part<QMenu>(window, "mFile"), Qt::Key_F, Qt::Key_O);
    QTRY_VERIFY(keys.Done());
    QTest::qWait(50); // no further box comes
    QVERIFY(!keys.Bitten());
    QVERIFY(!QApplication::activeModalWidget());

    QCOMPARE(question, QString("Do you wish to clear the fix database / before loading the new file?"));
    QCOMPARE(shown, summary);
    // The question and the notice are both an AlertBox, so the icon is what tells them apart.
    QVERIFY(questionIcon == QuestionIcon().toImage());
    if (!summary.isEmpty())
        QVERIFY(summaryIcon == InformationIcon().toImage());
    QCOMPARE(NamesOf(window.FixDB()), names);
    QCOMPARE(ListLines(Part<TFixListView>(window, "xList")).size(), names.size());
    QCOMPARE(errors_, error.isEmpty() ? QStringList{} : QStringList{error});
    if (!names.isEmpty())
        QCOMPARE(window.FixDB().SelectedFix(), 1);
}

// A GPX file that fails adds nothing, and the list stays as it was, the line selected included.
void ExchangeCommandsTest::aFailedOpenLeavesTheSelection() {
    QTemporaryDir folder;
    WriteFile(folder.filePath("bad.gpx"), "<gpx>\n<wpt lat=\"1\" lon=\"2\">\n</gpx>");
    TMain window;
    QVERIFY(ShowActive(window));
    for (const char* name : {"ONE", "TWO", "THREE"})
        window.FixDB().Add(MakeFix(name, 1, 1));
    window.FixDB().SelectLine(2);
    window.Commands().SetFileChooser(
        [&](TFixCommands::FileDialog, const QString&, const QString&) { return folder.filePath("bad.gpx"); });
    ModalKeys keys;
    keys.Expect("AlertBox", Qt::Key_N, Qt::NoModifier); // append
    ChooseFromMenu(window, Part<QMenu>(window, "mFile"), Qt::Key_F, Qt::Key_O);
    QTRY_VERIFY(keys.Done());
    QVERIFY(!keys.Bitten());
    QCOMPARE(errors_, QStringList{"Error reading GPX file, line 3: start-end tags mismatch"});
    QCOMPARE(NamesOf(window.FixDB()), (QStringList{"ONE", "TWO", "THREE"}));
    QCOMPARE(window.FixDB().SelectedFix(), 2);
}

// The overwrite question as for fix files; the content in the format of the extension.
void ExchangeCommandsTest::writeByExtension() {
    QTemporaryDir folder;
    const QString existing = folder.filePath("old.gpx");
    WriteFile(existing, "KEEP");
    TMain window;
    QVERIFY(ShowActive(window));
    window.FixDB().Add(MakeFix("WAW/PL", 52.229676L, 21.012229L));
    QStringList chosen;
    // Hands out each path once and then an empty name, which counts as a cancelled dialog. That
    // ends the command after No, which asks for a file again.
    window.Commands().SetFileChooser([&](TFixCommands::FileDialog, const QString&, const QString&) {
        return chosen.isEmpty() ? QString() : chosen.takeFirst();
    });

    // Coordinates have nine decimals here, against six in CSV.
    const QString gpx =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n"
        "<gpx version=\"1.1\" creator=\"Tellarc\" xmlns=\"http://www.topografix.com/GPX/1/1\">\r\n"
        "  <wpt lat=\"52.229676000\" lon=\"21.012229000\">\r\n    <name>WAW/PL</name>\r\n"
        "  </wpt>\r\n</gpx>\r\n";
    // Yes has to be the last round: it replaces the KEEP that the other two expect to find.
    struct Round {
        int key;
        QString after;
    };
    // Cancel keeps the file; No shows the dialog again (which is cancelled here); Yes overwrites.
    for (const Round& round :
         {Round{Qt::Key_Escape, "KEEP"}, Round{Qt::Key_N, "KEEP"}, Round{Qt::Key_Return, gpx}}) {
        // The chooser removes the path it hands out, so the list is filled again for each round.
        chosen = {existing};
        QString question;
        ModalKeys keys;
        keys.Expect("AlertBox", round.key, Qt::NoModifier, [&](QWidget* box) { question = BoxLines(box); });
        ChooseFromMenu(window, Part<QMenu>(window, "mFile"), Qt::Key_F, Qt::Key_W);
        QTRY_VERIFY(keys.Done());
        QVERIFY(!keys.Bitten());
        QCOMPARE(question, QString("This file already exists. / Do you wish to overwrite it?"));
        QCOMPARE(Content(existing), round.after);
    }
    QVERIFY(errors_.isEmpty());
}

QTEST_MAIN(ExchangeCommandsTest)
#include "ExchangeCommandsTest.moc"
