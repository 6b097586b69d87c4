// The fix input dialog, driven with real keys inside its modal showing: what each field lets through,
// Escape and Enter, Ctrl+D, the rejected fields and their 200 ms flash, the name already used, the exact
// position of untouched coordinates, and the new-fix template.
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>
#include <functional>

#include "feedback/Cues.h"
#include "feedback/WindowRoutines.h"
#include "mainwin/Tc_FixIn.h"
#include "mainwin/Tc_Main.h"
#include "operations/Operations.h"
#include "settings/DisplaySettings.h"
#include "tests/mainwin/MainWinTesting.h"
#include "tests/support/CoreState.h"
#include "tests/support/ModalAnswer.h"

// Drives the real dialog with key events while its modal Execute is running. A typical test builds
// a main window, binds a dialog to the window's store with SetFixDB, and hands Showing a callback
// that types, reads the widgets into locals and gets the dialog closed. The comparisons follow
// after Execute has returned, because a check that fails inside the callback leaves only the
// callback. Error texts and played sounds are gathered in two members that the setup slots
// connect.
class FixInputTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once, before the first test. The recorder stays installed for the whole
    // run, so init only has to empty its list.
    void initTestCase() {
        StartCoreAtDefaults();
        SetSoundService(&sound_);
    }
    // Runs before each test function and each data row. The tests that change AngleFormat or
    // ShowGroup do not put them back, so they count on the core being started again here.
    void init() {
        StartCoreAtDefaults();
        sound_.played.clear();
        CollectErrors(errors_);
    }
    void cleanup() { StopCollectingErrors(); }
    // The service holds a pointer to a member of this object, so it is detached before the object
    // goes away.
    void cleanupTestCase() { SetSoundService(nullptr); }

    void keyFilters_data();
    void keyFilters();
    void altChordsTypeNothing();
    void escapeEmptiesThenCancels();
    void enterStoresTheFix();
    void rejectedFieldsFlash_data();
    void rejectedFieldsFlash();
    void nameAlreadyUsed_data();
    void nameAlreadyUsed();
    void untouchedCoordinatesKeepThePosition();
    void groupHiddenInTheNameField();
    void templateInsertedThenCleared();

private:
    SoundRecorder sound_;
    // Message texts in the order they were raised. Tests compare the whole list, so an extra
    // message fails them too.
    QStringList errors_;
};

namespace {

// Base is the palette role behind the text of an edit, where both the red mark and the focus
// colours are read.
QColor Base(const QLineEdit* edit) {
    return edit->palette().color(QPalette::Base);
}

// The background expected of a field without the focus once the flash is over.
const QColor Silver(192, 192, 192);

// Runs dialog.Execute(index, isNew) and acts inside the modal showing; false when the dialog was still
// open when the watchdog came (then act failed or did not close it).
bool Showing(TFixInp& dialog, int index, bool isNew, const std::function<void(TFixInp&)>& act) {
    // Must be set up before Execute, which does not return until the dialog closes; the callback
    // runs from within that call.
    ModalAnswer answer([&](QWidget*) {
        // Keys and the focus reach the dialog once it is the active window.
        static_cast<void>(QTest::qWaitForWindowActive(&dialog));
        act(dialog);
    });
    dialog.Execute(index, isNew);
    return answer.Acted() && !answer.Expired();
}

// Types text into edit after emptying it.
void Retype(QLineEdit* edit, const QString& text) {
    edit->setFocus();
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    QTest::keyClicks(edit, text);
}

} // namespace

// The entered column holds the text before the final Ctrl+D, whose degree mark keyFilters adds
// itself. In the first row the blank, hyphen, star, plus and point all vanish, leaving WAW/PL1.
void FixInputTest::keyFilters_data() {
    QTest::addColumn<int>("field"); // 1 name, 2 latitude, 3 longitude
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("entered");
    QTest::newRow("name: lower case entered as capitals, blank, star and hyphen dropped")
        << 1 << "waw/pl 1-*+."
        << "WAW/PL1";
    QTest::newRow("latitude: its hemisphere letters, signs and marks") << 2 << "+52\\13'47\"n sew*x"
                                                                       << "+52\\13'47\"NS";
    QTest::newRow("longitude: E and W, not N and S") << 3 << "-21.5ewns"
                                                     << "-21.5EW";
    // Three sources of the same mark: the degree sign after 52, the d before 47 and the D at the
    // end each become a backslash.
    QTest::newRow("latitude: the degree sign and D enter the degree mark") << 2 << "52\u00B013'd47D"
                                                                           << "52\\13'\\47\\";
    QTest::newRow("longitude: the degree sign entered as the degree mark") << 3 << "21\u00B000'44\"e"
                                                                           << "21\\00'44\"E";
    QTest::newRow("name: the degree sign dropped, D a letter") << 1 << "d\u00B0x"
                                                               << "DX";
}

void FixInputTest::keyFilters() {
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, entered);
    TMain window;
    QVERIFY(ShowActive(window));
    TFixInp dialog(&window);
    dialog.SetFixDB(&window.FixDB());
    QString shown;
    QVERIFY(Showing(dialog, 1, true, [&](TFixInp& d) {
        // The column counts fields from 1, the array from 0.
        QLineEdit* edit = d.Fields[field - 1];
        edit->setFocus();
        QTest::keyClicks(edit, typed);
        // Ctrl+D types the degree mark into a coordinate field, which takes it; the name field does not.
        QTest::keyClick(edit, Qt::Key_D, Qt::ControlModifier);
        shown = edit->text();
        d.reject();
    }));
    // For the last longitude row this expects 21\00'44"E with one more backslash after it; a name
    // stays as it was.
    QCOMPARE(shown, entered + (field == 1 ? "" : "\\"));
    QCOMPARE(window.FixDB().Count(), 0);
    // One sound for the whole showing, also in the rows where several keys are dropped, so a
    // dropped key adds none.
    QCOMPARE(sound_.played, (std::vector<std::string>{"tlc_inp.wav"}));
}

void FixInputTest::altChordsTypeNothing() {
    TMain window;
    QVERIFY(ShowActive(window));
    TFixInp dialog(&window);
    dialog.SetFixDB(&window.FixDB());
    QStringList shown;
    QVERIFY(Showing(dialog, 1, true, [&](TFixInp& d) {
        for (QLineEdit* edit : d.Fields) {
            edit->setFocus();
            // Alt and Meta with a letter or a digit are chords; Ctrl+Alt (AltGr) with a letter types it.
            QTest::keyClick(edit, Qt::Key_I, Qt::AltModifier);
            QTest::keyClick(edit, Qt::Key_N, Qt::AltModifier);
            QTest::keyClick(edit, Qt::Key_E, Qt::MetaModifier);
            QTest::keyClick(edit, Qt::Key_5, Qt::AltModifier);
            QTest::keyClick(edit, Qt::Key_S, Qt::ControlModifier | Qt::AltModifier);
            shown << edit->text();
        }
        d.reject();
    }));
    // Only the S typed with Ctrl+Alt arrives, and the longitude filter drops even that, since it
    // takes E and W.
    QCOMPARE(shown, (QStringList{"S", "S", ""}));
    QCOMPARE(window.FixDB().Count(), 0);
}

void FixInputTest::escapeEmptiesThenCancels() {
    TMain window;
    QVERIFY(ShowActive(window));
    window.FixDB().Add(MakeFix("WAW/PL", 52, 21));
    const FixRecord before = window.FixDB().Get(1);
    TFixInp dialog(&window);
    dialog.SetFixDB(&window.FixDB());
    QString afterFirst;
    bool openAfterFirst = false;
    QVERIFY(Showing(dialog, 1, false, [&](TFixInp& d) {
        // On failure this macro returns from the lambda alone. The dialog then stays open until
        // the watchdog comes, and Showing reports false.
        QTRY_VERIFY(d.xEName->hasFocus());
        QTest::keyClick(d.xEName, Qt::Key_Escape);
        afterFirst = d.xEName->text();
        // Has to be read between the two Escapes, since the dialog is closed by the time Execute
        // returns.
        openAfterFirst = d.isVisible();
        QTest::keyClick(d.xEName, Qt::Key_Escape);
    }));
    QCOMPARE(afterFirst, QString());
    QVERIFY(openAfterFirst);
    QVERIFY(!dialog.isVisible());
    // The name was emptied on screen, but cancelling must leave the stored record as it was.
    QCOMPARE(window.FixDB().Get(1), before);
}

void FixInputTest::enterStoresTheFix() {
    TMain window;
    QVERIFY(ShowActive(window));
    TFixInp dialog(&window);
    dialog.SetFixDB(&window.FixDB());
    QString focusedAtStart;
    QVERIFY(Showing(dialog, 1, true, [&](TFixInp& d) {
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        focusedAtStart = QApplication::focusWidget()->objectName();
        QTest::keyClicks(d.xEName, "waw/pl");
        QTest::keyClick(d.xEName, Qt::Key_Tab);
        // Typing into whichever widget has the focus, not into a named field, also checks the tab
        // order from name to latitude to longitude. A wrong order would put the latitude text into
        // another field.
        QTest::keyClicks(QApplication::focusWidget(), "52\\13'47\"N");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), "21\\00'44\"E");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }));
    QCOMPARE(focusedAtStart, QString("xEName"));
    QCOMPARE(NamesOf(window.FixDB()), QStringList{"WAW/PL"});
    // The list splits the name at the slash, with the group set at the right of the name column.
    QCOMPARE(ListLines(Part<TFixListView>(window, "xList")),
             QStringList{"WAW          PL 52\\13'47\"N  21\\00'44\"E"});
    QVERIFY(window.FixDB().At(1).Valid);
}

void FixInputTest::rejectedFieldsFlash_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("lat");
    QTest::addColumn<QString>("lon");
    QTest::addColumn<QList<int>>("marked"); // the fields marked red, the first of them focused
    QTest::newRow("empty latitude") << "WAW"
                                    << ""
                                    << "21E" << QList<int>{2};
    QTest::newRow("bad name and empty longitude") << "1WAW"
                                                  << "52N"
                                                  << "" << QList<int>{1};
    QTest::newRow("bad name and bad longitude, longitude never focused") << "1WAW"
                                                                         << "52N"
                                                                         << "21X" << QList<int>{1};
    QTest::newRow("latitude letter in the longitude") << "WAW"
                                                      << "52N"
                                                      << "21N" << QList<int>{3};
}

void FixInputTest::rejectedFieldsFlash() {
    QFETCH(QString, name);
    QFETCH(QString, lat);
    QFETCH(QString, lon);
    QFETCH(QList<int>, marked);
    TMain window;
    QVERIFY(ShowActive(window));
    TFixInp dialog(&window);
    dialog.SetFixDB(&window.FixDB());

    QList<int> red;
    QString focused;
    QColor focusedAfter;
    bool selectedAfter = false;
    QList<QColor> othersAfter;
    bool openAfterOK = false;
    // Colours and focus are sampled twice, right after Return while the flash is on and again
    // after it has ended, because both states are visible only inside the modal showing.
    QVERIFY(Showing(dialog, 1, true, [&](TFixInp& d) {
        // Set without typing, so that a field may never have had the focus.
        d.xEName->setText(name);
        d.xELat->setText(lat);
        d.xELon->setText(lon);
        // Return in the name field acts as OK for the whole form, including fields that were never
        // visited.
        QTest::keyClick(d.xEName, Qt::Key_Return);
        openAfterOK = d.isVisible();
        for (int k = 1; k <= 3; ++k)
            if (Base(d.Fields[k - 1]) == RejectedEditColour)
                red << k;
        focused = d.focusWidget() ? d.focusWidget()->objectName() : "";
        // The extra 100 ms give the timer that ends the flash room to fire late.
        QTest::qWait(TFixInp::FlashMs + 100);
        QWidget* now = d.focusWidget();
        auto* edit = qobject_cast<QLineEdit*>(now);
        // An invalid colour stands for a focus outside the line edits, so the comparison with
        // white fails instead of passing by accident.
        focusedAfter = edit ? Base(edit) : QColor();
        // An empty field has an empty selection equal to its text; without the last condition it
        // would count as selected.
        selectedAfter = edit && edit->selectedText() == edit->text() && !edit->text().isEmpty();
        for (QLineEdit* field : d.Fields)
            if (field != now)
                othersAfter << Base(field);
        d.reject();
    }));
    QVERIFY(openAfterOK);
    // The name "1WAW" comes with a rejected longitude.
    QList<int> expectedRed = marked;
    // The rows with 1WAW list only field 1, the one to be focused. Here {1} becomes {1, 3},
    // matching the ascending order in which red was filled.
    if (name.startsWith('1') && !expectedRed.contains(3))
        expectedRed << 3;
    QCOMPARE(red, expectedRed);
    // With several rejected fields the first one gets the focus, so the name wins over the
    // longitude.
    QCOMPARE(focused, dialog.Fields[marked.first() - 1]->objectName());
    QCOMPARE(focusedAfter, QColor(Qt::white));
    // The row with the empty latitude expects false, as there is no text to select.
    QCOMPARE(selectedAfter, !dialog.Fields[marked.first() - 1]->text().isEmpty());
    for (const QColor& colour : othersAfter)
        QCOMPARE(colour, Silver);
    QCOMPARE(window.FixDB().Count(), 0);
    // Rejected fields are shown by colour alone; a message belongs to the used name.
    QVERIFY(errors_.isEmpty());
}

void FixInputTest::nameAlreadyUsed_data() {
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<int>("index"); // the fix edited, 0 for a new fix
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("a new fix of a name in the store") << QStringList{"WAW", "BER"} << 0 << "ber" << true;
    QTest::newRow("an edit keeping its own name") << QStringList{"WAW", "BER"} << 2 << "BER" << false;
    QTest::newRow("an edit taking another's name") << QStringList{"WAW", "BER"} << 2 << "WAW" << true;
    QTest::newRow("the second of two fixes of one name") << QStringList{"DUP", "DUP"} << 2 << "DUP" << true;
    QTest::newRow("15 letters stored as the 14 of a fix in the store")
        << QStringList{"ABCDEFGHIJKLMN"} << 0 << "ABCDEFGHIJKLMNO" << true;
    // The counterpart of the row above: the same 15 letters are accepted when no stored name
    // equals their first 14.
    QTest::newRow("a legal 15-letter name is stored with 14")
        << QStringList{"WAW"} << 0 << "ABCDEFGHIJKLMNO" << false;
}

void FixInputTest::nameAlreadyUsed() {
    QFETCH(QStringList, stored);
    QFETCH(int, index);
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    TMain window;
    QVERIFY(ShowActive(window));
    for (const QString& name : stored)
        window.FixDB().Add(MakeFix(name.toStdString(), 10, 10));
    TFixInp dialog(&window);
    dialog.SetFixDB(&window.FixDB());
    const int count = window.FixDB().Count();
    bool stillOpen = false;
    QString kept;
    // A new fix is inserted at position 1 here, before the stored ones, so a success is looked up
    // at 1 below.
    QVERIFY(Showing(dialog, index ? index : 1, index == 0, [&](TFixInp& d) {
        Retype(d.xEName, typed);
        Retype(d.xELat, "1N");
        Retype(d.xELon, "2E");
        QTest::keyClick(d.xELon, Qt::Key_Return);
        stillOpen = d.isVisible();
        kept = d.xEName->text();
        // A stored fix has already closed the dialog; only a refusal leaves it open, and then it
        // must be closed here or Execute would wait for the watchdog.
        if (stillOpen)
            d.reject();
    }));
    QCOMPARE(stillOpen, refused);
    QCOMPARE(errors_, refused ? QStringList{"This fix name is already used"} : QStringList{});
    if (refused) {
        // The field keeps what was typed, as capitals and uncut: ber stays as BER, and the 15
        // letters remain 15 although only 14 would be stored.
        QCOMPARE(kept, typed.toUpper());
        QCOMPARE(window.FixDB().Count(), count);
        QCOMPARE(NamesOf(window.FixDB()), stored);
    } else {
        const int at = index ? index : 1;
        // An insertion adds one fix and an edit none, so editing BER among two fixes leaves the
        // count at 2.
        QCOMPARE(window.FixDB().Count(), count + (index ? 0 : 1));
        QCOMPARE(QString::fromStdString(window.FixDB().At(at).Name), typed.left(14));
    }
}

void FixInputTest::untouchedCoordinatesKeepThePosition() {
    TMain window;
    QVERIFY(ShowActive(window));
    DisplaySettings.AngleFormat = 0; // the fields show rounded degrees
    window.FixDB().Add(MakeFix("WAW/PL", 52.2296756789L, 21.0122287654L));
    window.FixDB().Add(MakeFix("BER/DE", 52.52L, 13.405L));
    // Selecting the other fix first makes the later check meaningful: storing fix 1 has to move
    // the selection from 2 to 1.
    window.FixDB().SelectLine(2);
    const Vector exact = window.FixDB().At(1).Position;
    TFixInp dialog(&window);
    dialog.SetFixDB(&window.FixDB());
    QStringList shown;
    QVERIFY(Showing(dialog, 1, false, [&](TFixInp& d) {
        shown << d.xEName->text() << d.xELat->text() << d.xELon->text();
        Retype(d.xEName, "WARSZAWA");
        QTest::keyClick(d.xEName, Qt::Key_Return);
    }));
    QCOMPARE(shown, (QStringList{"WAW/PL", "52.2297\\N", "21.0122\\E"}));
    QCOMPARE(window.FixDB().At(1).Name, std::string("WARSZAWA"));
    QCOMPARE(window.FixDB().At(1).Position, exact);
    QCOMPARE(window.FixDB().SelectedFix(), 1);

    // A changed coordinate is read from its text.
    QVERIFY(Showing(dialog, 1, false, [&](TFixInp& d) {
        Retype(d.xELat, "10N");
        QTest::keyClick(d.xELat, Qt::Key_Return);
    }));
    QVERIFY(!(window.FixDB().At(1).Position == exact));
    // Skips the 15 characters of the name and group columns. The longitude still reads 21.0122
    // because only the latitude was retyped.
    QCOMPARE(ListLines(Part<TFixListView>(window, "xList")).at(0).mid(15).trimmed(),
             QString("10.0000\\N   21.0122\\E"));
}

void FixInputTest::groupHiddenInTheNameField() {
    TMain window;
    QVERIFY(ShowActive(window));
    window.FixDB().Add(MakeFix("WAW/PL", 52, 21));
    // Set before the dialog is shown, as the name text is filled at opening. Return alone then
    // stores that shorter text and the group is lost.
    DisplaySettings.ShowGroup = false;
    TFixInp dialog(&window);
    dialog.SetFixDB(&window.FixDB());
    QString shown;
    QVERIFY(Showing(dialog, 1, false, [&](TFixInp& d) {
        shown = d.xEName->text();
        QTest::keyClick(d.xEName, Qt::Key_Return);
    }));
    QCOMPARE(shown, QString("WAW"));
    QCOMPARE(window.FixDB().At(1).Name, std::string("WAW"));
}

void FixInputTest::templateInsertedThenCleared() {
    TMain window;
    QVERIFY(ShowActive(window));
    window.FixDB().Add(MakeFix("WAW", 52, 21));
    window.FixDB().SelectLine(1);
    TFixInp dialog(&window);
    dialog.SetFixDB(&window.FixDB());
    SetFix(VectorFromLatLon(0.9L, 0.3L), MidpointName, NewFixTemplate);
    const FixRecord offered = NewFixTemplate;

    // Appended: the template stays; a second append under the same name is refused.
    QVERIFY(Showing(dialog, 2, true, [&](TFixInp& d) { QTest::keyClick(d.xEName, Qt::Key_Return); }));
    QCOMPARE(window.FixDB().Get(2), offered);
    QCOMPARE(NewFixTemplate, offered);
    QVERIFY(Showing(dialog, 3, true, [&](TFixInp& d) {
        QTest::keyClick(d.xEName, Qt::Key_Return);
        // The refused name leaves the dialog open, so it has to be closed by hand.
        d.reject();
    }));
    QCOMPARE(errors_, QStringList{"This fix name is already used"});
    QCOMPARE(window.FixDB().Count(), 2);

    // Inserted: at its exact position, then the template is empty and so are the fields next time.
    window.FixDB().Delete(2);
    QStringList shown;
    QVERIFY(Showing(dialog, 1, true, [&](TFixInp& d) {
        shown << d.xEName->text();
        QTest::keyClick(d.xEName, Qt::Key_Return);
    }));
    QCOMPARE(shown, QStringList{"MIDPOINT/NEW"});
    QCOMPARE(window.FixDB().Get(1), offered);
    QCOMPARE(NewFixTemplate, FixRecord{});
    QVERIFY(Showing(dialog, 1, true, [&](TFixInp& d) {
        // Assigned, not appended, so the name read in the showing before is gone from the list.
        shown = QStringList{d.xEName->text(), d.xELat->text(), d.xELon->text()};
        d.reject();
    }));
    QCOMPARE(shown, (QStringList{"", "", ""}));
}

// Supplies main with the application object that widgets need. The moc output is included after it
// because the class with Q_OBJECT is declared in a source file, and Qt Test finds the test slots
// through that meta-object.
QTEST_MAIN(FixInputTest)
#include "FixInputTest.moc"
