// The commands of the Data, Sort and File menus, chosen with the menus' keys as a user would: the fix
// input dialog's captions and places, delete and undelete, sorting, opening and writing fix files with
// their questions, and the clear commands asking only when something would be cleared.
#include <QAction>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QtTest>
#include <fstream>
#include <sstream>

#include "feedback/D_Alert.h"
#include "mainwin/FixCommands.h"
#include "mainwin/Tc_FixIn.h"
#include "mainwin/Tc_Main.h"
#include "operations/Operations.h"
#include "settings/DisplaySettings.h"
#include "tests/mainwin/MainWinTesting.h"
#include "tests/support/CoreState.h"
#include "tests/support/ModalKeys.h"

// Runs the main window's fix commands as a user does, by menu keys, mouse clicks and answered
// boxes, and checks after each that the store, the visible list and the selection agree. Most
// tests are tables: a _data function lists the starting state, the key and the expected outcome,
// and the function of the same name plays one row on a new window. Modal boxes are answered by
// ModalKeys, queued before the command starts, and file dialogs are replaced through
// SetFileChooser. Store lines count from 1, with 0 for no selection, while Qt lists count from 0,
// hence the + 1 in several checks.
class FixCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { StartCoreAtDefaults(); }
    // Called before each data row as well as each plain test, so no row inherits settings from the
    // one before.
    void init() {
        StartCoreAtDefaults();
        CollectErrors(errors_);
    }
    // Qt Test calls this even when a check has failed and left the test early.
    void cleanup() { StopCollectingErrors(); }

    void dialogCaptions_data();
    void dialogCaptions();
    void doubleClickEdits();
    void deleteAndUndelete_data();
    void deleteAndUndelete();
    void sortByDistanceFromTheSelectedFix();
    void openFixFile_data();
    void openFixFile();
    void writeFixFile();
    void clearQuestions_data();
    void clearQuestions();

private:
    QStringList errors_;
};

namespace {

// Five fixes named A to E along the equator, at the longitudes 0, 10, 25, 30 and 42.
void AddFive(TFixDB& db) {
    // The gaps are unequal, so no two fixes lie equally far from D and a sort by distance has just
    // one right result, which differs from the order of names.
    const int longitudes[] = {0, 10, 25, 30, 42};
    for (int k = 0; k < 5; ++k)
        db.Add(MakeFix(std::string(1, char('A' + k)), 0, longitudes[k]));
}

} // namespace

void FixCommandsTest::dialogCaptions_data() {
    QTest::addColumn<int>("fixes");    // A, B, C ... in the store
    QTest::addColumn<int>("selected"); // the line selected first
    QTest::addColumn<int>("itemKey");  // the Data menu's accelerator
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("nameShown");
    QTest::addColumn<QStringList>("names"); // after OK with the name NEW (typed over what is shown)
    // With nothing stored there is no fix to edit, so the same key opens the dialog for appending,
    // with an empty name.
    QTest::newRow("edit in the empty database appends") << 0 << 0 << int(Qt::Key_E) << " Append Fix"
                                                        << "" << QStringList{"NEW"};
    QTest::newRow("edit the selected fix") << 3 << 2 << int(Qt::Key_E) << " Edit Fix"
                                           << "B" << QStringList{"A", "NEW", "C"};
    QTest::newRow("insert before fix 1") << 3 << 1 << int(Qt::Key_I) << " Insert Fix"
                                         << "" << QStringList{"NEW", "A", "B", "C"};
    QTest::newRow("append whatever is selected") << 3 << 1 << int(Qt::Key_A) << " Append Fix"
                                                 << "" << QStringList{"A", "B", "C", "NEW"};
    // There is no line to insert before, so the command turns into an append, caption included.
    QTest::newRow("insert in the empty database appends") << 0 << 0 << int(Qt::Key_I) << " Append Fix"
                                                          << "" << QStringList{"NEW"};
}

void FixCommandsTest::dialogCaptions() {
    QFETCH(int, fixes);
    QFETCH(int, selected);
    QFETCH(int, itemKey);
    QFETCH(QString, caption);
    QFETCH(QString, nameShown);
    QFETCH(QStringList, names);

    TMain window;
    // Built on the stack with window as its parent, so it must be declared after window: it is
    // then destroyed first and leaves the parent's list of children. In the other order the window
    // would delete an object it does not own.
    TFixInp dialog(&window);
    QVERIFY(ShowActive(window));
    for (int k = 0; k < fixes; ++k)
        window.FixDB().Add(MakeFix(std::string(1, char('A' + k)), k, k));
    window.FixDB().SelectLine(selected);

    QString shownCaption;
    QString shownName;
    QPoint centreOffset;
    ModalKeys keys;
    // The callback runs while the dialog is open and before Return is sent, so it can note what is
    // shown and then fill the fields that Return accepts. The values are compared after the
    // command, since a failed check in here would leave only the callback.
    keys.Expect("FixInp", Qt::Key_Return, Qt::NoModifier, [&](QWidget* box) {
        shownCaption = box->windowTitle();
        shownName = dialog.xEName->text();
        // Both centres are taken in screen coordinates: mapToGlobal converts the panel's, and the
        // frame geometry of a top-level window is already in them.
        const QPoint listCentre =
            Part<QFrame>(window, "xListPan")->mapToGlobal(Part<QFrame>(window, "xListPan")->rect().center());
        centreOffset = box->frameGeometry().center() - listCentre;
        dialog.xEName->setText("NEW");
        dialog.xELat->setText("5N");
        dialog.xELon->setText("5E");
    });
    ChooseFromMenu(window, Part<QMenu>(window, "mData"), Qt::Key_D, static_cast<Qt::Key>(itemKey));
    QTRY_VERIFY(keys.Done());
    QVERIFY(!keys.Bitten());
    QCOMPARE(shownCaption, caption);
    QCOMPARE(shownName, nameShown);
    // Centred over the fix list, to a few pixels of the window frame.
    QVERIFY2(centreOffset.manhattanLength() <= 8, "the dialog is centred over the fix list");
    QCOMPARE(NamesOf(window.FixDB()), names);
    QCOMPARE(window.FixDB().SelectedFix(), names.indexOf("NEW") + 1);
    QVERIFY(errors_.isEmpty());
}

void FixCommandsTest::doubleClickEdits() {
    TMain window;
    TFixInp dialog(&window);
    QVERIFY(ShowActive(window));
    AddNamed(window.FixDB(), {"ALPHA", "BETA"});
    QString caption;
    ModalKeys keys;
    // Escape closes the dialog, as only its caption and the name it shows matter here.
    keys.Expect("FixInp", Qt::Key_Escape, Qt::NoModifier, [&](QWidget* box) {
        caption = box->windowTitle() + ":" + dialog.xEName->text();
        dialog.xEName->clear();
    });
    QListView* list = Part<TFixListView>(window, "xList");
    // The view may put off its layout; doing it now gives the row a valid rectangle to click in.
    list->doItemsLayout();
    // The first click selects the line, the second makes the double click.
    const QPoint first = list->visualRect(list->model()->index(0, 0)).center();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, first);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, first);
    QTRY_VERIFY(keys.Done());
    QCOMPARE(caption, QString(" Edit Fix:ALPHA"));
}

void FixCommandsTest::deleteAndUndelete_data() {
    QTest::addColumn<int>("fixes");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("selectBeforeUndelete"); // 0: leave the selection as the delete left it
    QTest::addColumn<QStringList>("afterDelete");
    QTest::addColumn<int>("selectedAfterDelete");
    QTest::addColumn<QStringList>("afterUndelete");
    QTest::newRow("fix 3 of 5: the undelete restores the order")
        << 5 << 3 << 0 << QStringList{"A", "B", "D", "E"} << 3 << QStringList{"A", "B", "C", "D", "E"};
    QTest::newRow("the last: the new last is selected")
        << 5 << 5 << 0 << QStringList{"A", "B", "C", "D"} << 4 << QStringList{"A", "B", "C", "E", "D"};
    // The position comes from the selection at the time of the undelete, not from where the fix
    // was: with A selected, B is put before it.
    QTest::newRow("another line selected: restored before it")
        << 5 << 2 << 1 << QStringList{"A", "C", "D", "E"} << 2 << QStringList{"B", "A", "C", "D", "E"};
    QTest::newRow("the only fix") << 1 << 1 << 0 << QStringList{} << 0 << QStringList{"A"};
}

void FixCommandsTest::deleteAndUndelete() {
    QFETCH(int, fixes);
    QFETCH(int, deleted);
    QFETCH(int, selectBeforeUndelete);
    QFETCH(QStringList, afterDelete);
    QFETCH(int, selectedAfterDelete);
    QFETCH(QStringList, afterUndelete);

    TMain window;
    QVERIFY(ShowActive(window));
    for (int k = 0; k < fixes; ++k)
        window.FixDB().Add(MakeFix(std::string(1, char('A' + k)), k, k));
    // Delete acts on the selected line, so this decides which fix goes.
    window.FixDB().SelectLine(deleted);
    QVERIFY(!Part<QAction>(window, "mUndel")->isEnabled());

    ChooseFromMenu(window, Part<QMenu>(window, "mData"), Qt::Key_D, Qt::Key_D);
    QCOMPARE(NamesOf(window.FixDB()), afterDelete);
    // The list is checked apart from the store, because it could still show the old lines after a
    // correct delete.
    QCOMPARE(ListNames(Part<TFixListView>(window, "xList")), afterDelete);
    QCOMPARE(window.FixDB().SelectedFix(), selectedAfterDelete);
    QCOMPARE(Part<QLabel>(window, "xNoFix")->text(), QString("N = %1").arg(afterDelete.size()));
    QVERIFY(Part<QAction>(window, "mUndel")->isEnabled());

    if (selectBeforeUndelete)
        window.FixDB().SelectLine(selectBeforeUndelete);
    ChooseFromMenu(window, Part<QMenu>(window, "mData"), Qt::Key_D, Qt::Key_U);
    QCOMPARE(NamesOf(window.FixDB()), afterUndelete);
    QCOMPARE(ListNames(Part<TFixListView>(window, "xList")), afterUndelete);
    QCOMPARE(window.FixDB().At(afterUndelete.indexOf(QString(QChar('A' + deleted - 1))) + 1).Name,
             std::string(1, char('A' + deleted - 1)));
    QVERIFY(!Part<QAction>(window, "mUndel")->isEnabled());
    // Only once: a second undelete does nothing.
    Part<QAction>(window, "mUndel")->trigger();
    // A second restore would make this one more than the fixes at the start.
    QCOMPARE(window.FixDB().Count(), fixes);
    QVERIFY(errors_.isEmpty());
}

void FixCommandsTest::sortByDistanceFromTheSelectedFix() {
    TMain window;
    QVERIFY(ShowActive(window));
    AddFive(window.FixDB()); // from D: C 5, E 12, B 20 and A 30 degrees
    window.FixDB().SelectLine(4);
    ChooseFromMenu(window, Part<QMenu>(window, "mSort"), Qt::Key_S, Qt::Key_D);
    QCOMPARE(NamesOf(window.FixDB()), (QStringList{"D", "C", "E", "B", "A"}));
    QCOMPARE(ListNames(Part<TFixListView>(window, "xList")), (QStringList{"D", "C", "E", "B", "A"}));
    // D is at distance 0 from itself and so comes first, and the selection is on it.
    QCOMPARE(window.FixDB().SelectedFix(), 1);

    ChooseFromMenu(window, Part<QMenu>(window, "mSort"), Qt::Key_S, Qt::Key_N);
    QCOMPARE(ListNames(Part<TFixListView>(window, "xList")), (QStringList{"A", "B", "C", "D", "E"}));

    // One fix: nothing to sort, the selection stays.
    window.FixDB().Clear();
    // With a single fix the sort has no other to compare it with; the command must leave it in
    // place.
    window.FixDB().Add(MakeFix("ONLY", 1, 1));
    ChooseFromMenu(window, Part<QMenu>(window, "mSort"), Qt::Key_S, Qt::Key_G);
    QCOMPARE(NamesOf(window.FixDB()), QStringList{"ONLY"});
}

void FixCommandsTest::openFixFile_data() {
    QTest::addColumn<QString>("file"); // the file chosen, in a fresh folder; "" cancels the dialog
    QTest::addColumn<int>("answer");   // the key typed into the replace question; 0 when none is asked
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("error");
    // The file holds ber/de in small letters; it is stored in capitals.
    QTest::newRow("No appends after the existing fixes")
        << "new.fix" << int(Qt::Key_N) << QStringList{"OLD", "WAW/PL", "BER/DE"} << "";
    QTest::newRow("Yes replaces") << "new.fix" << int(Qt::Key_Return) << QStringList{"WAW/PL", "BER/DE"}
                                  << "";
    QTest::newRow("Cancel keeps all") << "new.fix" << int(Qt::Key_Escape) << QStringList{"OLD"} << "";
    // No question comes although OLD is stored: it is asked only once a file has been chosen.
    QTest::newRow("the dialog cancelled") << "" << 0 << QStringList{"OLD"} << "";
    // The question comes before the file is opened, so it is answered here even though the file
    // does not exist.
    QTest::newRow("a file not there: its message, nothing lost")
        << "none.fix" << int(Qt::Key_N) << QStringList{"OLD"} << "File not found";
}

void FixCommandsTest::openFixFile() {
    QFETCH(QString, file);
    QFETCH(int, answer);
    QFETCH(QStringList, names);
    QFETCH(QString, error);

    QTemporaryDir folder;
    // The stream is a temporary, destroyed at the end of the statement, so the file is flushed and
    // closed before the command reads it. The second line tries small letters and a double blank
    // between the fields.
    std::ofstream(folder.filePath("new.fix").toStdString())
        << "WAW/PL 52.229676N 21.012229E\r\nber/de  52.52n 13.405e\r\n";
    TMain window;
    QVERIFY(ShowActive(window));
    window.FixDB().Add(MakeFix("OLD", 1, 1));
    QStringList asked;
    window.Commands().SetFileChooser(
        [&](TFixCommands::FileDialog kind, const QString& start, const QString& pattern) {
            // Notes what the command asks for on each call, so that the check below covers the
            // kind of dialog, the starting folder and the pattern together.
            asked << QString(kind == TFixCommands::FileDialog::Open ? "open" : "save") + " " + start + " " +
                         pattern;
            return file.isEmpty() ? QString() : folder.filePath(file);
        });
    QString question;
    ModalKeys keys;
    // A box is queued only when one is due; with 0 nothing is queued and Done() has nothing to
    // wait for.
    if (answer)
        keys.Expect("AlertBox", answer, Qt::NoModifier, [&](QWidget* box) { question = BoxLines(box); });
    ChooseFromMenu(window, Part<QMenu>(window, "mFile"), Qt::Key_F, Qt::Key_O);
    QTRY_VERIFY(keys.Done());
    QVERIFY(!keys.Bitten());

    // A list of exactly one entry also shows that the dialog was opened only once.
    QCOMPARE(asked, QStringList{"open " + TFixCommands::DialogFolder() + " *.fix"});
    QVERIFY(!TFixCommands::DialogFolder().endsWith('/'));
    if (answer)
        QCOMPARE(question, QString("Do you wish to clear the fix database / before loading the new file?"));
    QCOMPARE(NamesOf(window.FixDB()), names);
    QCOMPARE(ListLines(Part<TFixListView>(window, "xList")).size(), names.size());
    QCOMPARE(errors_, error.isEmpty() ? QStringList{} : QStringList{error});
    if (names.size() > 1) // a file was read: the first line is selected
        QCOMPARE(window.FixDB().SelectedFix(), 1);
}

void FixCommandsTest::writeFixFile() {
    QTemporaryDir folder;
    const QString existing = folder.filePath("old.fix");
    const QString fresh = folder.filePath("fresh");
    std::ofstream(existing.toStdString()) << "KEEP 1N 1E\r\n";
    TMain window;
    QVERIFY(ShowActive(window));
    window.FixDB().Add(MakeFix("WAW/PL", 52.229676L, 21.012229L));

    // The existing file, No: the dialog again; then a new name, used as typed, without an extension.
    QStringList chosen{existing, fresh};
    int shown = 0;
    // Gives the next path on each call and an empty name once they run out, which cancels the
    // command. A request for an open dialog gets an empty name too.
    window.Commands().SetFileChooser([&](TFixCommands::FileDialog kind, const QString&, const QString&) {
        return kind == TFixCommands::FileDialog::Save && shown < chosen.size() ? chosen[shown++] : QString();
    });
    QString question;
    {
        ModalKeys keys;
        keys.Expect("AlertBox", Qt::Key_N, Qt::NoModifier, [&](QWidget* box) { question = BoxLines(box); });
        ChooseFromMenu(window, Part<QMenu>(window, "mFile"), Qt::Key_F, Qt::Key_W);
        QTRY_VERIFY(keys.Done());
    }
    QCOMPARE(question, QString("This file already exists. / Do you wish to overwrite it?"));
    // Two calls: the first path was refused by No, the second accepted without a question because
    // no such file existed.
    QCOMPARE(shown, 2);
    // Opened without text mode, so the CR LF line ends are compared as they are. The text for a
    // file that cannot be opened keeps it apart from an empty one.
    auto content = [](const QString& name) {
        QFile file(name);
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QString("(none)");
    };
    QCOMPARE(content(existing), QString("KEEP 1N 1E\r\n"));
    QCOMPARE(content(fresh), QString("WAW/PL 52.229676N 21.012229E\r\n"));

    // Yes overwrites; Cancel writes nothing.
    for (int key : {int(Qt::Key_Escape), int(Qt::Key_Return)}) {
        // Both are set again for each key: with the old count the chooser would return an empty
        // name and no question would come.
        chosen = {existing};
        shown = 0;
        ModalKeys keys;
        keys.Expect("AlertBox", key);
        ChooseFromMenu(window, Part<QMenu>(window, "mFile"), Qt::Key_F, Qt::Key_W);
        QTRY_VERIFY(keys.Done());
        // Escape comes first, while the old content is still there. After Return the file must
        // equal the one written above, as both hold the same single fix.
        QCOMPARE(content(existing), key == Qt::Key_Return ? content(fresh) : QString("KEEP 1N 1E\r\n"));
    }

    // A folder that is not there: the failure's message; nothing else changes.
    chosen = {folder.filePath("no/such/folder.fix")};
    shown = 0;
    // The target does not exist, so no overwrite question comes and no key is queued.
    ChooseFromMenu(window, Part<QMenu>(window, "mFile"), Qt::Key_F, Qt::Key_W);
    QCOMPARE(errors_.size(), 1);
    QVERIFY(!errors_.first().isEmpty());
    QCOMPARE(window.FixDB().Count(), 1);
}

void FixCommandsTest::clearQuestions_data() {
    QTest::addColumn<bool>("fixes");
    QTest::addColumn<bool>("log");
    QTest::addColumn<int>("itemKey");      // the File menu's accelerator
    QTest::addColumn<QString>("question"); // "" when none is asked
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("fixesAfter");
    QTest::addColumn<bool>("logAfter");

    const QString log = "This will clear the operation log. / Do you wish to proceed?";
    const QString fix = "This will clear the fix database. / Do you wish to proceed?";
    const QString all = "This will clear the operation log / and the fix database. / Do you wish to proceed?";
    const int yes = Qt::Key_Return;
    const int no = Qt::Key_N;
    // Fixes are stored but the log is empty, so the log command asks nothing: each command looks
    // only at what it would clear.
    QTest::newRow("log: empty, nothing asked") << true << false << int(Qt::Key_L) << "" << 0 << true << false;
    QTest::newRow("log: Yes") << true << true << int(Qt::Key_L) << log << yes << true << false;
    QTest::newRow("log: No") << true << true << int(Qt::Key_L) << log << no << true << true;
    QTest::newRow("fixes: empty, nothing asked")
        << false << true << int(Qt::Key_F) << "" << 0 << false << true;
    QTest::newRow("fixes: Yes") << true << true << int(Qt::Key_F) << fix << yes << false << true;
    // This command clears both, so it is silent only when both are empty.
    QTest::newRow("all: both empty, nothing asked")
        << false << false << int(Qt::Key_C) << "" << 0 << false << false;
    // One filled part is enough for the question, and its text names both parts even then.
    QTest::newRow("all: only the log, Yes")
        << false << true << int(Qt::Key_C) << all << yes << false << false;
    QTest::newRow("all: only the fixes, No") << true << false << int(Qt::Key_C) << all << no << true << false;
}

void FixCommandsTest::clearQuestions() {
    QFETCH(bool, fixes);
    QFETCH(bool, log);
    QFETCH(int, itemKey);
    QFETCH(QString, question);
    QFETCH(int, answer);
    QFETCH(bool, fixesAfter);
    QFETCH(bool, logAfter);

    TMain window;
    QVERIFY(ShowActive(window));
    if (fixes)
        AddNamed(window.FixDB(), {"ALPHA", "BETA"});
    if (log)
        window.LogDB().Add("one", "two", "three");
    // Stays empty when no box comes, which is what rows without a question compare it with.
    QString asked;
    ModalKeys keys(3000);
    if (answer)
        keys.Expect("AlertBox", answer, Qt::NoModifier, [&](QWidget* box) { asked = BoxLines(box); });
    ChooseFromMenu(window, Part<QMenu>(window, "mFile"), Qt::Key_F, static_cast<Qt::Key>(itemKey));
    QTRY_VERIFY(keys.Done());
    QVERIFY(!keys.Bitten());
    QCOMPARE(asked, question);
    // The store, the list and the log are checked in every row, so a command that clears more than
    // it names is noticed.
    QCOMPARE(window.FixDB().Count() > 0, fixesAfter);
    QCOMPARE(ListLines(Part<TFixListView>(window, "xList")).isEmpty(), !fixesAfter);
    QCOMPARE(window.LogDB().Count() > 0, logAfter);
}

QTEST_MAIN(FixCommandsTest)
#include "FixCommandsTest.moc"
