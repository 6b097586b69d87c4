// The main window's keys, typed into the fix list: the type-ahead search with its display, its pause and
// its error cue, and the key commands with their questions.
#include <QAction>
#include <QLabel>
#include <QTimer>
#include <QtTest>

#include "feedback/Cues.h"
#include "feedback/D_Alert.h"
#include "feedback/D_Erdisp.h"
#include "mainwin/MainKeys.h"
#include "mainwin/Tc_FixIn.h"
#include "mainwin/Tc_Main.h"
#include "settings/DisplaySettings.h"
#include "tests/mainwin/MainWinTesting.h"
#include "tests/support/CoreState.h"
#include "tests/support/ModalAnswer.h"
#include "tests/support/ModalKeys.h"

// Types keys into the fix list of a shown and active TMain and reads the outcome back from the
// window's parts, its fix and log stores and the recorded sounds. The functions ending in _data()
// fill tables of input and expected result; the function of the same name runs once for each row,
// with a window of its own. The rows share the core, set back to its defaults in init(), and
// sound_, registered once as the sound service. Where a key brings up a box, its answer is
// arranged before the key is sent.
class MainKeysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        StartCoreAtDefaults();
        SetSoundService(&sound_);
    }
    // Qt Test calls this before each data row too, not just before each function. A cue left over
    // from one row would otherwise be counted by ErrorCues() in the next.
    void init() {
        StartCoreAtDefaults();
        sound_.played.clear();
    }
    // Takes the recorder out of service while it still exists: sound_ goes away with the test
    // object.
    void cleanupTestCase() { SetSoundService(nullptr); }

    void typeAhead_data();
    void typeAhead();
    void charactersNotTaken_data();
    void charactersNotTaken();
    void deleteKeys_data();
    void deleteKeys();
    void enterAndInsert_data();
    void enterAndInsert();
    void logKeys();

private:
    SoundRecorder sound_;
};

namespace {

// Counts the entries equal to this one file name, so other sounds played meanwhile do not change a
// row's result.
int ErrorCues(const SoundRecorder& sound) {
    return static_cast<int>(std::count(sound.played.begin(), sound.played.end(), "tlc_err.wav"));
}

} // namespace

// The fix added last is the selected one when the typing starts, so most searches have to move the
// selection to pass. A last key that hits is expected to leave the timer running with 1600 ms, one
// that misses with 2400 ms.
void MainKeysTest::typeAhead_data() {
    QTest::addColumn<QStringList>("fixes");
    QTest::addColumn<QString>("typed"); // "|" stands for a pause in which the search ends
    QTest::addColumn<QString>("selected");
    QTest::addColumn<QString>("shown"); // xSearch's text; "" when it is hidden
    QTest::addColumn<int>("errorCues");
    QTest::addColumn<int>("timerMs"); // the interval the search's timer runs with, 0 when it is off

    const QStringList abb{"ALPHA", "BETA", "BRAVO"};
    QTest::newRow("b selects BETA") << abb << "b"
                                    << "BETA"
                                    << "B" << 0 << 1600;
    QTest::newRow("br selects BRAVO") << abb << "br"
                                      << "BRAVO"
                                      << "BR" << 0 << 1600;
    // B finds BETA, BR finds BRAVO, BRX finds nothing: the X is dropped again and the text goes
    // back to BR.
    QTest::newRow("brx: the error cue, BRAVO kept") << abb << "brx"
                                                    << "BRAVO"
                                                    << "BR" << 1 << 2400;
    // After the miss the text is BR, so the A makes BRA, which BRAVO fits. The one cue comes from
    // the X; the interval is that of the last key, a hit.
    QTest::newRow("brxa: after a miss the search goes on") << abb << "brxa"
                                                           << "BRAVO"
                                                           << "BRA" << 1 << 1600;
    // B stops at BRAVO, the first fix. BE does not fit it, so the search moves on past ALPHA to
    // BETA, the third.
    QTest::newRow("from the last hit on: BE after BRAVO") << QStringList{"BRAVO", "ALPHA", "BETA"} << "be"
                                                          << "BETA"
                                                          << "BE" << 0 << 1600;
    // B selects BETA, the second fix. The pause empties the text, so A starts from the top and
    // finds ALPHA, which lies before BETA. Without the pause the text would become BA, which fits
    // no fix.
    QTest::newRow("after a pause from the first fix") << abb << "b|a"
                                                      << "ALPHA"
                                                      << "A" << 0 << 1600;
    // BRAVO is selected because it was added last, not by the search. The text stays empty and the
    // label hidden, yet the timer runs with the interval of a miss.
    QTest::newRow("a first letter that finds nothing: idle") << abb << "z"
                                                             << "BRAVO"
                                                             << "" << 1 << 2400;
    QTest::newRow("the slash and upper case") << QStringList{"WAW/DE", "WAW/PL"} << "WAW/P"
                                              << "WAW/PL"
                                              << "WAW/P" << 0 << 1600;
    QTest::newRow("no wrap-around") << QStringList{"ALPHA", "BETA", "ALTO"} << "alpx"
                                    << "ALPHA"
                                    << "ALP" << 1 << 2400;
    // Fifteen characters found; the sixteenth leaves the text as it is and finds the same fix again.
    QTest::newRow("a sixteenth letter") << QStringList{"AB", "ABCDEFGHIJ/KLMN"} << "abcdefghij/klmnq"
                                        << "ABCDEFGHIJ/KLMN"
                                        << "ABCDEFGHIJ/KLMN" << 0 << 1600;
}

void MainKeysTest::typeAhead() {
    QFETCH(QStringList, fixes);
    QFETCH(QString, typed);
    QFETCH(QString, selected);
    QFETCH(QString, shown);
    QFETCH(int, errorCues);
    QFETCH(int, timerMs);

    TMain window;
    QVERIFY(ShowActive(window));
    for (const QString& name : fixes)
        window.FixDB().Add(MakeFix(name.toStdString(), 1, 1));
    // A text without | gives one part and no wait. For "b|a" the timer is idle before the b but
    // still running before the a, so the loop waits there until the label is hidden.
    for (const QString& part : typed.split('|')) {
        if (Part<QTimer>(window, "xTimer")->isActive()) {
            // The pause: the timer ends the search.
            QTRY_VERIFY_WITH_TIMEOUT(Part<QLabel>(window, "xSearch")->isHidden(), TMainKeys::MissMs + 1000);
        }
        QTest::keyClicks(Part<TFixListView>(window, "xList"), part);
    }
    QCOMPARE(QString::fromStdString(window.FixDB().At(window.FixDB().SelectedFix()).Name), selected);
    QCOMPARE(Part<QLabel>(window, "xSearch")->isHidden(), shown.isEmpty());
    if (!shown.isEmpty())
        QCOMPARE(Part<QLabel>(window, "xSearch")->text(), shown);
    QCOMPARE(QString::fromStdString(window.Keys().SearchText), shown);
    QCOMPARE(ErrorCues(sound_), errorCues);
    // interval() returns the value last set even after the timer has stopped, so whether it runs
    // is checked separately.
    QCOMPARE(Part<QTimer>(window, "xTimer")->isActive(), timerMs != 0);
    QCOMPARE(Part<QTimer>(window, "xTimer")->interval(), timerMs);

    // Escape ends the search.
    QTest::keyClick(Part<TFixListView>(window, "xList"), Qt::Key_Escape);
    QVERIFY(Part<QLabel>(window, "xSearch")->isHidden());
}

void MainKeysTest::charactersNotTaken_data() {
    QTest::addColumn<QStringList>("fixes");
    QTest::addColumn<QString>("character");
    QTest::newRow("a digit") << QStringList{"A1", "B"} << "1";
    QTest::newRow("a blank") << QStringList{"A1", "B"} << " ";
    QTest::newRow("a hyphen") << QStringList{"A1", "B"} << "-";
    QTest::newRow("a letter in an empty database") << QStringList{} << "a";
}

void MainKeysTest::charactersNotTaken() {
    QFETCH(QStringList, fixes);
    QFETCH(QString, character);
    TMain window;
    QVERIFY(ShowActive(window));
    for (const QString& name : fixes)
        window.FixDB().Add(MakeFix(name.toStdString(), 1, 1));
    // Taken or not: a key that goes on reaches the list.
    QKeyEvent key(QEvent::KeyPress, character.at(0).unicode(), Qt::NoModifier, character);
    // False means that the key goes on to the list. Preview() is asked directly, since the key
    // typed below does not show that answer.
    QVERIFY(!window.Keys().Preview(&key));
    QTest::keyClicks(Part<TFixListView>(window, "xList"), character);
    QVERIFY(Part<QLabel>(window, "xSearch")->isHidden());
    QVERIFY(!Part<QTimer>(window, "xTimer")->isActive());
    QCOMPARE(ErrorCues(sound_), 0);
    QCOMPARE(window.FixDB().SelectedFix(), fixes.size());
}

// The log holds two records in each row, and where there are fixes BER/DE, added last, is the
// selected one; hence the texts of the questions. Delete may change only the first count,
// Backspace only the second.
void MainKeysTest::deleteKeys_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<int>("answer"); // typed into the question; 0 when none is asked
    QTest::addColumn<bool>("fixes"); // the database holds WAW/PL, BER/DE
    QTest::addColumn<QString>("question");
    QTest::addColumn<int>("fixesAfter");
    QTest::addColumn<int>("recordsAfter");
    // Plain ints, because a value put into a row must have the type its column was declared with;
    // the int(...) casts below serve the same end.
    const int del = Qt::Key_Delete;
    const int back = Qt::Key_Backspace;
    const QString fixQuestion = "Delete fix BER/DE from the database?";
    const QString recordQuestion = "Delete log record No. 2?";
    QTest::newRow("Delete, Yes") << del << false << int(Qt::Key_Return) << true << fixQuestion << 1 << 2;
    QTest::newRow("Delete, No") << del << false << int(Qt::Key_N) << true << fixQuestion << 2 << 2;
    QTest::newRow("Delete, Escape is No")
        << del << false << int(Qt::Key_Escape) << true << fixQuestion << 2 << 2;
    QTest::newRow("Shift+Delete asks nothing") << del << true << 0 << true << "" << 1 << 2;
    QTest::newRow("Delete in an empty database") << del << false << 0 << false << "" << 0 << 2;
    QTest::newRow("Backspace, Yes") << back << false << int(Qt::Key_Return) << true << recordQuestion << 2
                                    << 1;
    QTest::newRow("Backspace, No") << back << false << int(Qt::Key_N) << true << recordQuestion << 2 << 2;
    QTest::newRow("Shift+Backspace asks nothing") << back << true << 0 << true << "" << 2 << 1;
}

void MainKeysTest::deleteKeys() {
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(int, answer);
    QFETCH(bool, fixes);
    QFETCH(QString, question);
    QFETCH(int, fixesAfter);
    QFETCH(int, recordsAfter);

    TMain window;
    QVERIFY(ShowActive(window));
    if (fixes) {
        window.FixDB().Add(MakeFix("WAW/PL", 52, 21));
        window.FixDB().Add(MakeFix("BER/DE", 52, 13));
    }
    window.LogDB().Add("one", "", "1");
    window.LogDB().Add("two", "", "2");
    // Stays empty when no box comes up, which equals the "" of the rows without a question, so one
    // comparison covers both cases.
    QString asked;
    // Set up before the key is sent, because the question comes up while that key is being
    // handled.
    ModalKeys keys(3000);
    if (answer)
        keys.Expect("AlertBox", answer, Qt::NoModifier,
                    [&](QWidget* box) { asked = BoxText(box, "xText1"); });
    QTest::keyClick(Part<TFixListView>(window, "xList"), static_cast<Qt::Key>(key),
                    shift ? Qt::ShiftModifier : Qt::NoModifier);
    QTRY_VERIFY(keys.Done());
    QVERIFY(!keys.Bitten());
    QCOMPARE(asked, question);
    QCOMPARE(window.FixDB().Count(), fixesAfter);
    QCOMPARE(window.LogDB().Count(), recordsAfter);

    // Backspace with an empty log does nothing.
    window.LogDB().Clear();
    QTest::keyClick(Part<TFixListView>(window, "xList"), Qt::Key_Backspace);
    QCOMPARE(window.FixDB().Count(), fixesAfter);
}

void MainKeysTest::enterAndInsert_data() {
    QTest::addColumn<bool>("fixes");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("shift");
    QTest::addColumn<QString>("caption"); // "" when no dialog opens
    QTest::newRow("Enter in an empty database") << false << int(Qt::Key_Return) << false << " Append Fix";
    QTest::newRow("Enter") << true << int(Qt::Key_Return) << false << " Edit Fix";
    // Qt reports the keypad's Enter as Key_Enter and the main one as Key_Return, so each needs a
    // row.
    QTest::newRow("keypad Enter") << true << int(Qt::Key_Enter) << false << " Edit Fix";
    QTest::newRow("Shift+Enter") << true << int(Qt::Key_Return) << true << " Append Fix";
    QTest::newRow("Insert") << true << int(Qt::Key_Insert) << false << " Insert Fix";
    QTest::newRow("Shift+Insert while nothing was deleted") << true << int(Qt::Key_Insert) << true << "";
}

void MainKeysTest::enterAndInsert() {
    QFETCH(bool, fixes);
    QFETCH(int, key);
    QFETCH(bool, shift);
    QFETCH(QString, caption);
    TMain window;
    TFixInp dialog(&window);
    QVERIFY(ShowActive(window));
    if (fixes)
        AddNamed(window.FixDB(), {"ALPHA", "BETA"});
    QString shown;
    ModalAnswer answer(
        [&](QWidget* box) {
            shown = box->windowTitle();
            dialog.reject();
        },
        caption.isEmpty() ? 300 : 5000);
    QTest::keyClick(Part<TFixListView>(window, "xList"), static_cast<Qt::Key>(key),
                    shift ? Qt::ShiftModifier : Qt::NoModifier);
    // Where no dialog is expected there is nothing to wait for, so 400 ms pass, longer than the
    // 300 given to answer, and shown must still be empty.
    if (!caption.isEmpty())
        QTRY_VERIFY(answer.Acted());
    else
        QTest::qWait(400);
    QCOMPARE(shown, caption);
    QCOMPARE(window.FixDB().Count(), fixes ? 2 : 0);
}

void MainKeysTest::logKeys() {
    TMain window;
    QVERIFY(ShowActive(window));
    AddNamed(window.FixDB(), {"ALPHA", "BETA", "GAMMA"});
    // The middle one of three fixes, so that a move of the list's selection in either direction
    // would be noticed.
    window.FixDB().SelectLine(2);
    for (const char* result : {"1", "2", "3"})
        window.LogDB().Add("op", "", result);
    QCOMPARE(Part<QLabel>(window, "xOut3")->text(), QString("3"));
    // Left and Right step through the log; the list does not see them, its selection stays.
    QTest::keyClick(Part<TFixListView>(window, "xList"), Qt::Key_Left);
    // Left and Shift+Left together lead from the third record to the first; Right then leads to
    // the second.
    QTest::keyClick(Part<TFixListView>(window, "xList"), Qt::Key_Left, Qt::ShiftModifier);
    QCOMPARE(Part<QLabel>(window, "xOut3")->text(), QString("1"));
    QTest::keyClick(Part<TFixListView>(window, "xList"), Qt::Key_Right);
    QCOMPARE(Part<QLabel>(window, "xOut3")->text(), QString("2"));
    QCOMPARE(window.FixDB().SelectedFix(), 2);
    // The list's own keys still move the selection.
    QTest::keyClick(Part<TFixListView>(window, "xList"), Qt::Key_Down);
    QCOMPARE(window.FixDB().SelectedFix(), 3);
}

QTEST_MAIN(MainKeysTest)
#include "MainKeysTest.moc"
