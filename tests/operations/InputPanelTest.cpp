// The operation input panel, driven by real key events while it is shown modally: completion with the
// blank key, the key filters of name and number fields, Escape, the checks of OK with the red flash and
// the error cue, the focus colours, the memory of each question, and the three shapes of the panel.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "coordtext/FixNames.h"
#include "feedback/Cues.h"
#include "feedback/ProgramFonts.h"
#include "feedback/WindowRoutines.h"
#include "fixdb/FixDB.h"
#include "geodesy/Coordinates.h"
#include "operations/Tc_Input.h"
#include "settings/DisplaySettings.h"
#include "tests/support/CoreState.h"
#include "tests/support/ModalAnswer.h"

namespace {

const QColor White(Qt::white);

QColor Base(const QLineEdit* edit) {
    return edit->palette().color(QPalette::Base);
}

// The field that has the panel's focus.
QWidget* Focused(TInPan& panel) {
    return panel.focusWidget();
}

// Types text into the focused field, one real key event per character: a blank is Key_Space, "<" is
// Backspace, "\t" is Tab, "~" is Escape, "|" is Enter; "@" holds Alt for the next character, "^" Ctrl and
// Alt together (the AltGr of some keyboards).
void Type(TInPan& panel, const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        QWidget* target = Focused(panel);
        if (!target)
            return;
        switch (c.unicode()) {
        case u'@':
        case u'^':
            if (++i < text.size())
                QTest::keyClick(target, text.at(i).toLatin1(),
                                c == u'@' ? Qt::AltModifier : Qt::ControlModifier | Qt::AltModifier);
            break;
        case u'<':
            QTest::keyClick(target, Qt::Key_Backspace);
            break;
        case u'\t':
            QTest::keyClick(target, Qt::Key_Tab);
            break;
        case u'~':
            QTest::keyClick(target, Qt::Key_Escape);
            break;
        case u'|':
            QTest::keyClick(target, Qt::Key_Return);
            break;
        default:
            QTest::keyClicks(target, QString(c));
        }
    }
}

struct Outcome {
    bool ok = false;
    Operands operands;
    bool acted = false;
    bool expired = false;
};

// Asks the question and runs script on the panel once it is shown and active; the script ends the
// panel (or the watchdog cancels it and the outcome says so).
Outcome AskWith(TInPan& panel, OperandPrompt prompt, const TFixDB& fixes, std::function<void(TInPan&)> script,
                const std::string& caption = "Caption") {
    Outcome outcome;
    ModalAnswer answer([&](QWidget* modal) {
        if (modal != &panel)
            return;
        if (!QTest::qWaitForWindowActive(modal))
            return;
        script(panel);
    });
    outcome.ok = panel.Ask(prompt, caption, fixes, outcome.operands);
    outcome.acted = answer.Acted();
    outcome.expired = answer.Expired();
    return outcome;
}

FixRecord Fix(const char* name, long double lat, long double lon) {
    FixRecord r;
    SetFix(VectorFromGeocentric(lat, lon), name, r);
    return r;
}

} // namespace

class InputPanelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        StartCoreAtDefaults();
        // The program's own faces, so that the panel has the size the user sees.
        QCOMPARE(InstallFonts(TELLARC_RUNTIME_DIR), 2);
        SetSoundService(&sound);
        fixes.Add(Fix("PARIS", 0.85, 0.04));
        fixes.Add(Fix("PARMA", 0.78, 0.18));
        fixes.Add(Fix("OSLO", 1.05, 0.19));
        fixes.Add(Fix("WAW/PL", 0.91, 0.37));
    }
    void cleanupTestCase() {
        SetSoundService(nullptr);
        RemoveFonts();
    }
    void init() {
        StartCoreAtDefaults();
        sound.played.clear();
        panel = std::make_unique<TInPan>();
    }
    void cleanup() { panel.reset(); }

    void completion_data();
    void completion();
    void keyFilters_data();
    void keyFilters();
    void escapeTwice();
    void okRefusesEmptyField();
    void names_data();
    void names();
    void numbers_data();
    void numbers();
    void buttons_data();
    void buttons();
    void memory();
    void shapes_data();
    void shapes();
    void focusColours();
    void flashEndsAfterTheFocusMoved();

private:
    TFixDB fixes;
    SoundRecorder sound;
    std::unique_ptr<TInPan> panel;
};

void InputPanelTest::completion_data() {
    // Typed into field 1 of the one-field question: a blank completes, "<" is Backspace.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("showGroup");
    QTest::addColumn<QString>("text");  // the field's text afterwards
    QTest::addColumn<bool>("red");      // a blank found nothing less than 200 ms ago: the field is red
    QTest::addColumn<bool>("selected"); // the flash has ended with the focused field's text selected

    QTest::newRow("PAR, one blank") << "PAR " << true << "PARIS" << false << false;
    QTest::newRow("PAR, two blanks") << "PAR  " << true << "PARMA" << false << false;
    QTest::newRow("PAR, three blanks: no further match") << "PAR   " << true << "PARMA" << true << true;
    QTest::newRow("PAR, four blanks: from the first again") << "PAR    " << true << "PARIS" << true << true;
    QTest::newRow("lower case is completed as upper case") << "os " << true << "OSLO" << false << false;
    QTest::newRow("an empty field matches nothing") << " " << true << "" << true << false;
    QTest::newRow("no fix begins so") << "X " << true << "X" << true << true;
    QTest::newRow("typing starts a new completion") << "PAR < " << true << "PARIS" << false << false;
    QTest::newRow("a whole name matches only itself") << "OSLO  " << true << "OSLO" << true << true;
    QTest::newRow("the group is written with ShowGroup on") << "WA " << true << "WAW/PL" << false << false;
    QTest::newRow("and with ShowGroup off") << "WA " << false << "WAW/PL" << false << false;
}

void InputPanelTest::completion() {
    QFETCH(QString, typed);
    QFETCH(bool, showGroup);
    QFETCH(QString, text);
    QFETCH(bool, red);
    QFETCH(bool, selected);
    DisplaySettings.ShowGroup = showGroup;

    QString shown;
    QColor colour;
    bool caretAtEnd = false;
    QColor afterFlash;
    bool selectedAfterFlash = false;
    const Outcome outcome = AskWith(*panel, OperandPrompt::AskNextFix, fixes, [&](TInPan& p) {
        Type(p, typed);
        shown = p.xEd1->text();
        colour = Base(p.xEd1);
        caretAtEnd = p.xEd1->cursorPosition() == p.xEd1->text().size() && !p.xEd1->hasSelectedText();
        // The flash ends on its own after 200 ms: the focused field turns white with its text selected.
        QTRY_VERIFY_WITH_TIMEOUT(!p.xTim->isActive(), 2000);
        afterFlash = Base(p.xEd1);
        selectedAfterFlash = p.xEd1->selectedText() == p.xEd1->text() && !p.xEd1->text().isEmpty();
        Type(p, "|"); // OK: accepted exactly when the text is a whole stored name
        if (p.isVisible())
            p.xCancel->click();
    });
    QVERIFY(outcome.acted);
    QVERIFY(!outcome.expired);
    QCOMPARE(shown, text);
    QCOMPARE(colour, red ? RejectedEditColour : White);
    QVERIFY(caretAtEnd);
    QCOMPARE(afterFlash, White);
    QCOMPARE(selectedAfterFlash, selected);
    // A completed name is always accepted by OK, whatever ShowGroup says.
    const int position = fixes.IndexOfName(text.toStdString());
    QCOMPARE(outcome.ok, position != 0);
    if (outcome.ok)
        QCOMPARE(outcome.operands.Fix[0], position);
}

void InputPanelTest::keyFilters_data() {
    QTest::addColumn<int>("field"); // of the Fix At question: 1 a name, 5 and 6 numbers
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");

    QTest::newRow("name: lower case shows as upper case") << 1 << "waw/pl"
                                                          << "WAW/PL";
    QTest::newRow("name: comma and full stop do nothing") << 1 << "A,B.C"
                                                          << "ABC";
    QTest::newRow("name: other signs do nothing") << 1 << "a-b_c+d*e"
                                                  << "ABCDE";
    QTest::newRow("name: digits and slash pass") << 1 << "X9/20"
                                                 << "X9/20";
    QTest::newRow("name: backspace passes") << 1 << "AB<C"
                                            << "AC";
    QTest::newRow("name: Alt with a letter types nothing") << 1 << "@i@IA@x@1"
                                                           << "A";
    QTest::newRow("name: AltGr types as a character does") << 1 << "^b^,"
                                                           << "B";
    QTest::newRow("name: at most 15 characters") << 1 << "ABCDEFGHIJKLMNOPQ"
                                                 << "ABCDEFGHIJKLMNO";
    QTest::newRow("distance: decimal with sign") << 5 << "-12.5"
                                                 << "-12.5";
    QTest::newRow("distance: a comma cannot be typed") << 5 << "1,5"
                                                       << "15";
    QTest::newRow("distance: a blank does nothing") << 5 << "1 5"
                                                    << "15";
    QTest::newRow("distance: letters do nothing") << 5 << "1e3x"
                                                  << "13";
    QTest::newRow("distance: Alt with a digit types nothing") << 5 << "1@2@."
                                                              << "1";
    QTest::newRow("azimuth: plus sign, backspace") << 6 << "+45<7"
                                                   << "+47";
    QTest::newRow("azimuth: the degree mark does nothing") << 6 << "45\\"
                                                           << "45";
}

void InputPanelTest::keyFilters() {
    QFETCH(int, field);
    QFETCH(QString, typed);
    QFETCH(QString, text);

    QString shown;
    QString others;
    const Outcome outcome = AskWith(*panel, OperandPrompt::AskFixAt, fixes, [&](TInPan& p) {
        // Tab moves through the shown fields in order: 1, 5, 6.
        for (int i : {1, 5, 6}) {
            if (i == field)
                break;
            Type(p, "\t");
        }
        if (Focused(p) != p.Field(field))
            return;
        Type(p, typed);
        shown = p.Field(field)->text();
        for (int i : {1, 5, 6})
            if (i != field)
                others += p.Field(i)->text();
        QTest::mouseClick(p.xCancel, Qt::LeftButton);
    });
    QVERIFY(outcome.acted);
    QVERIFY(!outcome.expired);
    QVERIFY(!outcome.ok);
    QCOMPARE(shown, text);
    QCOMPARE(others, QString());
}

void InputPanelTest::escapeTwice() {
    bool openAfterFirst = false;
    QString field1, field3;
    const Outcome outcome = AskWith(*panel, OperandPrompt::AskFixPair, fixes, [&](TInPan& p) {
        Type(p, "PARIS\tOSLO\t");
        p.xEd1->setFocus();
        Type(p, "~");
        openAfterFirst = p.isVisible();
        field1 = p.xEd1->text();
        field3 = p.xEd3->text();
        Type(p, "~");
    });
    QVERIFY(outcome.acted);
    QVERIFY(!outcome.expired);
    // The first Escape empties only the focused field; the second, in the empty field, cancels.
    QVERIFY(openAfterFirst);
    QCOMPARE(field1, QString());
    QCOMPARE(field3, QString("OSLO"));
    QVERIFY(!outcome.ok);
    QVERIFY(!panel->isVisible());
}

void InputPanelTest::okRefusesEmptyField() {
    bool stayed = false;
    QWidget* focus = nullptr;
    QColor first, second;
    std::vector<std::string> cues;
    QColor secondAfterFlash, firstAfterFlash;
    const Outcome outcome = AskWith(*panel, OperandPrompt::AskFixPair, fixes, [&](TInPan& p) {
        Type(p, "OSLO|");
        stayed = p.isVisible();
        focus = Focused(p);
        first = Base(p.xEd1);
        second = Base(p.xEd3);
        cues = sound.played;
        QTRY_VERIFY_WITH_TIMEOUT(!p.xTim->isActive(), 2000);
        firstAfterFlash = Base(p.xEd1);
        secondAfterFlash = Base(p.xEd3);
        // The texts stay as typed; once the second field holds a name, OK is accepted.
        Type(p, "par |");
    });
    QVERIFY(outcome.acted);
    QVERIFY(!outcome.expired);
    QVERIFY(stayed);
    QCOMPARE(focus, panel->xEd3);
    QCOMPARE(first, TInPan::NormalEditColour());
    QCOMPARE(second, RejectedEditColour);
    QCOMPARE(cues, (std::vector<std::string>{"tlc_inp.wav", "tlc_err.wav"}));
    QCOMPARE(firstAfterFlash, TInPan::NormalEditColour());
    QCOMPARE(secondAfterFlash, White);
    QVERIFY(outcome.ok);
    QCOMPARE(outcome.operands.Fix[0], 3);
    QCOMPARE(outcome.operands.Fix[1], 1);
}

void InputPanelTest::names_data() {
    // The two names of the fix pair question, typed; OK looks each up exactly, group included.
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("refused"); // the refused fields, by number, in order; empty: accepted
    QTest::addColumn<int>("focused");     // the field that has the focus afterwards

    QTest::newRow("both names stored") << "paris\tparma"
                                       << "" << 1;
    QTest::newRow("a prefix is no name") << "PARI\tPARMA"
                                         << "1" << 1;
    QTest::newRow("the group belongs to the name") << "PARIS\tWAW"
                                                   << "3" << 3;
    QTest::newRow("both unknown: the first gets the focus") << "X\tY"
                                                            << "13" << 1;
    QTest::newRow("both empty") << ""
                                << "13" << 1;
    QTest::newRow("the same fix twice is no concern of the panel") << "OSLO\tOSLO"
                                                                   << "" << 1;
}

void InputPanelTest::names() {
    QFETCH(QString, typed);
    QFETCH(QString, refused);
    QFETCH(int, focused);

    QString red;
    QWidget* focus = nullptr;
    const Outcome outcome = AskWith(*panel, OperandPrompt::AskFixPair, fixes, [&](TInPan& p) {
        Type(p, typed + "|");
        for (int i : {1, 3})
            if (Base(p.Field(i)) == RejectedEditColour)
                red += QString::number(i);
        focus = Focused(p);
        if (p.isVisible())
            p.xCancel->click();
    });
    QVERIFY(outcome.acted);
    QVERIFY(!outcome.expired);
    QCOMPARE(red, refused);
    QCOMPARE(outcome.ok, refused.isEmpty());
    QCOMPARE(focus, panel->Field(focused));
}

void InputPanelTest::numbers_data() {
    QTest::addColumn<QString>("distance");
    QTest::addColumn<QString>("azimuth");
    QTest::addColumn<QString>("refused");
    QTest::addColumn<double>("distanceValue");
    QTest::addColumn<double>("azimuthValue");

    QTest::newRow("plain numbers") << "100"
                                   << "45"
                                   << "" << 100.0 << 45.0;
    QTest::newRow("negative decimals with a point") << "-12.5"
                                                    << "-359.25"
                                                    << "" << -12.5 << -359.25;
    QTest::newRow("a plus sign") << "+0.5"
                                 << "+0"
                                 << "" << 0.5 << 0.0;
    QTest::newRow("a minus sign alone") << "-"
                                        << "10"
                                        << "5" << 0.0 << 0.0;
    QTest::newRow("a point alone, a plus alone") << "."
                                                 << "+"
                                                 << "56" << 0.0 << 0.0;
    QTest::newRow("two points") << "1.2.3"
                                << "1"
                                << "5" << 0.0 << 0.0;
    QTest::newRow("a sign after the digits") << "12-"
                                             << "4"
                                             << "5" << 0.0 << 0.0;
    QTest::newRow("an empty azimuth") << "12"
                                      << ""
                                      << "6" << 0.0 << 0.0;
}

void InputPanelTest::numbers() {
    QFETCH(QString, distance);
    QFETCH(QString, azimuth);
    QFETCH(QString, refused);
    QFETCH(double, distanceValue);
    QFETCH(double, azimuthValue);

    QString red;
    QString texts;
    const Outcome outcome = AskWith(*panel, OperandPrompt::AskFixAt, fixes, [&](TInPan& p) {
        Type(p, "OSLO\t" + distance + "\t" + azimuth + "|");
        for (int i : {1, 5, 6}) {
            if (Base(p.Field(i)) == RejectedEditColour)
                red += QString::number(i);
            texts += p.Field(i)->text() + " ";
        }
        if (p.isVisible())
            p.xCancel->click();
    });
    QVERIFY(outcome.acted);
    QVERIFY(!outcome.expired);
    QCOMPARE(red, refused);
    // The texts stay as they were typed.
    QCOMPARE(texts, "OSLO " + distance + " " + azimuth + " ");
    QCOMPARE(outcome.ok, refused.isEmpty());
    if (outcome.ok) {
        QCOMPARE(outcome.operands.Fix[0], 3);
        QCOMPARE(double(outcome.operands.Distance), distanceValue);
        QCOMPARE(double(outcome.operands.Azimuth), azimuthValue);
    }
}

void InputPanelTest::buttons_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("ok");
    QTest::newRow("Enter") << "enter" << true;
    QTest::newRow("Alt+O") << "alt+o" << true;
    QTest::newRow("a click on OK") << "click ok" << true;
    QTest::newRow("Alt+C") << "alt+c" << false;
    QTest::newRow("a click on Cancel") << "click cancel" << false;
    QTest::newRow("closing the window") << "close" << false;
}

void InputPanelTest::buttons() {
    QFETCH(QString, how);
    QFETCH(bool, ok);
    const Outcome outcome = AskWith(*panel, OperandPrompt::AskNextFix, fixes, [&](TInPan& p) {
        Type(p, "OSLO");
        if (how == "enter")
            Type(p, "|");
        else if (how == "alt+o")
            QTest::keyClick(Focused(p), Qt::Key_O, Qt::AltModifier);
        else if (how == "alt+c")
            QTest::keyClick(Focused(p), Qt::Key_C, Qt::AltModifier);
        else if (how == "click ok")
            QTest::mouseClick(p.xOK, Qt::LeftButton);
        else if (how == "click cancel")
            QTest::mouseClick(p.xCancel, Qt::LeftButton);
        else
            p.close();
        QTRY_VERIFY(!p.isVisible());
    });
    QVERIFY(outcome.acted);
    QVERIFY(!outcome.expired);
    QCOMPARE(outcome.ok, ok);
    QCOMPARE(outcome.operands.Fix[0], ok ? 3 : 0);
    // Neither button takes the focus from the fields.
    QCOMPARE(panel->xOK->focusPolicy(), Qt::NoFocus);
    QCOMPARE(panel->xCancel->focusPolicy(), Qt::NoFocus);
}

void InputPanelTest::memory() {
    auto fields = [](TInPan& p) {
        QStringList texts;
        for (int i : p.FieldMask())
            texts << p.Field(i)->text();
        return texts;
    };
    QStringList offered;
    auto look = [&](const QString& typed) {
        return [&offered, typed, fields](TInPan& p) {
            offered = fields(p);
            Type(p, typed);
        };
    };

    // Confirmed for "Distance from Fix to Fix": offered again by "Midpoint between Fixes".
    QVERIFY(
        AskWith(*panel, OperandPrompt::AskFixPair, fixes, look("PARIS\tOSLO|"), "Distance from Fix to Fix")
            .ok);
    QCOMPARE(offered, QStringList({"", ""}));
    QVERIFY(!AskWith(*panel, OperandPrompt::AskFixPair, fixes, look("\t~~"), "Midpoint between Fixes").ok);
    QCOMPARE(offered, QStringList({"PARIS", "OSLO"}));
    // The cancelled change (the second field emptied) is forgotten; the first field has the focus again
    // with its text selected, so typing replaces it.
    QString selected;
    const Outcome third = AskWith(*panel, OperandPrompt::AskFixPair, fixes, [&](TInPan& p) {
        offered = fields(p);
        selected = p.xEd1->selectedText();
        Type(p, "PARMA|");
    });
    QVERIFY(third.ok);
    QCOMPARE(offered, QStringList({"PARIS", "OSLO"}));
    QCOMPARE(selected, QString("PARIS"));
    QCOMPARE(third.operands.Fix[0], 2);
    QCOMPARE(third.operands.Fix[1], 3);

    // Every other question keeps its own texts.
    QVERIFY(!AskWith(*panel, OperandPrompt::AskArcAndFix, fixes, look("~"), "Distance from Arc to Fix").ok);
    QCOMPARE(offered, QStringList({"", "", ""}));
    QVERIFY(AskWith(*panel, OperandPrompt::AskFixAt, fixes, look("OSLO\t10\t-5|")).ok);
    QVERIFY(!AskWith(*panel, OperandPrompt::AskFixAt, fixes, look("~~")).ok);
    QCOMPARE(offered, QStringList({"OSLO", "10", "-5"}));
    QVERIFY(!AskWith(*panel, OperandPrompt::AskFixPair, fixes, look("~~")).ok);
    QCOMPARE(offered, QStringList({"PARMA", "OSLO"}));
}

void InputPanelTest::shapes_data() {
    QTest::addColumn<int>("prompt");
    QTest::addColumn<QStringList>("labels"); // of the shown fields, in field order
    QTest::addColumn<QList<int>>("mask");
    QTest::addColumn<int>("rows");

    QTest::newRow("next fix: one row, one column")
        << int(OperandPrompt::AskNextFix) << QStringList{"Next Fix:"} << QList<int>{1} << 1;
    QTest::newRow("fix pair: two rows, one column")
        << int(OperandPrompt::AskFixPair) << QStringList{"First Fix:", "Second Fix:"} << QList<int>{1, 3}
        << 2;
    QTest::newRow("fix at: three rows, one column")
        << int(OperandPrompt::AskFixAt) << QStringList{"From Fix:", "Distance:", "Azimuth:"}
        << QList<int>{1, 5, 6} << 3;
    QTest::newRow("arc and fix: two rows, two columns")
        << int(OperandPrompt::AskArcAndFix) << QStringList{"Arc from:", "to:", "Fix:"} << QList<int>{1, 2, 3}
        << 2;
    QTest::newRow("two arcs: two rows, two columns")
        << int(OperandPrompt::AskTwoArcs) << QStringList{"1st Arc from:", "to:", "2nd Arc from:", "to:"}
        << QList<int>{1, 2, 3, 4} << 2;
}

void InputPanelTest::shapes() {
    QFETCH(int, prompt);
    QFETCH(QStringList, labels);
    QFETCH(QList<int>, mask);
    QFETCH(int, rows);

    QWidget place;
    place.setGeometry(300, 200, 340, 248);
    place.show();
    QVERIFY(QTest::qWaitForWindowExposed(&place));
    TInPan::SetPlaceControl(&place);

    QStringList shownLabels;
    QList<int> shownFields;
    QString title;
    QRect frame;
    std::vector<std::string> cues;
    const Outcome outcome = AskWith(
        *panel, OperandPrompt(prompt), fixes,
        [&](TInPan& p) {
            for (int i = 1; i <= TInPan::FieldCount; ++i) {
                if (p.Field(i)->isVisible()) {
                    shownFields << i;
                    QVERIFY(p.Label(i)->isVisible());
                    shownLabels << p.Label(i)->text();
                } else {
                    QVERIFY(!p.Label(i)->isVisible());
                }
            }
            title = p.windowTitle();
            frame = p.frameGeometry();
            cues = sound.played;
            Type(p, "~");
        },
        "Distance from Fix to Fix");
    TInPan::SetPlaceControl(nullptr);
    QVERIFY(outcome.acted);
    QVERIFY(!outcome.expired);
    QCOMPARE(shownFields, mask);
    QCOMPARE(shownLabels, labels);
    QCOMPARE(title, QString(" Distance from Fix to Fix"));
    QCOMPARE(cues, std::vector<std::string>{"tlc_inp.wav"});

    // Height: the design's two rows, one row less or one more.
    const int design = panel->DesignHeight();
    QCOMPARE(panel->height(), design + (rows - 2) * TInPan::RowPitch);
    // The field area ends 6 pixels right of the rightmost and below the lowest edit in use; the panel is
    // twice the area's left margin plus its width plus 6 wide; the buttons sit 6 pixels below the area,
    // centred.
    const QRect area = panel->xBevel->geometry();
    const QLineEdit* rightmost = mask.contains(2) ? panel->xEd2 : panel->xEd1;
    const QLineEdit* lowest = rows == 3 ? panel->xEd6 : rows == 2 ? panel->xEd3 : panel->xEd1;
    QCOMPARE(area.right(), rightmost->geometry().right() + 6);
    QCOMPARE(area.bottom(), lowest->geometry().bottom() + 6);
    QCOMPARE(panel->width(), 2 * area.left() + area.width() + 6);
    const QRect buttons = panel->xButPan->geometry();
    QCOMPARE(buttons.top(), area.bottom() + 1 + 6);
    QCOMPARE(buttons.left(), (panel->width() - buttons.width()) / 2);
    QVERIFY(panel->rect().contains(buttons));
    for (int i : mask)
        QVERIFY(area.contains(panel->Field(i)->geometry()));
    // Field 5 takes the place of field 3; the right column lies right of the left one.
    QCOMPARE(panel->xEd5->geometry(), panel->xEd3->geometry());
    QVERIFY(panel->xLa2->geometry().left() > panel->xEd1->geometry().right());
    // Centred over the place control.
    const QPoint centre = place.mapToGlobal(QPoint(place.width() / 2, place.height() / 2));
    QCOMPARE(frame.topLeft(), centre - QPoint(frame.width() / 2, frame.height() / 2));
}

// The backgrounds of fields 1 to 4: "W" white (focused), "R" refused, "s" silver (normal).
QString FieldColours(TInPan& p) {
    QString s;
    for (int i : {1, 2, 3, 4}) {
        const QColor c = Base(p.Field(i));
        s += c == White ? "W" : c == RejectedEditColour ? "R" : c == TInPan::NormalEditColour() ? "s" : "?";
    }
    return s;
}

void InputPanelTest::focusColours() {
    QStringList steps;
    const Outcome outcome = AskWith(*panel, OperandPrompt::AskTwoArcs, fixes, [&](TInPan& p) {
        steps << FieldColours(p);
        Type(p, "\t");
        steps << FieldColours(p);
        Type(p, "Q |"); // field 2 flashes for the completion; OK refuses 2 (Q), 3 and 4 (empty), and 1
        steps << FieldColours(p);
        p.xTimTimer();
        steps << FieldColours(p);
        Type(p, "\t");
        steps << FieldColours(p);
        Type(p, "~~");
    });
    QVERIFY(outcome.acted);
    QVERIFY(!outcome.expired);
    QVERIFY(!outcome.ok);
    // Shown: field 1 white, the rest silver. Tab: field 2 white. OK: every field refused, field 1 gets
    // the focus. After the flash the focused field 1 is white, the rest silver again. Tab: field 2.
    QCOMPARE(steps, (QStringList{"Wsss", "sWss", "RRRR", "Wsss", "sWss"}));
}

void InputPanelTest::flashEndsAfterTheFocusMoved() {
    // Refused fields, and the focus moved on to one of them before the flash ends: once the flash has
    // ended, that field is white while it has the focus and silver again when it is left.
    QStringList steps;
    const Outcome outcome = AskWith(*panel, OperandPrompt::AskTwoArcs, fixes, [&](TInPan& p) {
        Type(p, "|\t"); // every field refused; the focus goes on to field 2 during the flash
        steps << FieldColours(p);
        p.xTimTimer();
        steps << FieldColours(p);
        Type(p, "\t");
        steps << FieldColours(p);
        Type(p, "\t\t");
        steps << FieldColours(p);
        Type(p, "~");
    });
    QVERIFY(outcome.acted);
    QVERIFY(!outcome.expired);
    QVERIFY(!outcome.ok);
    QCOMPARE(steps, (QStringList{"sWRR", "sWss", "ssWs", "Wsss"}));
}

QTEST_MAIN(InputPanelTest)
#include "InputPanelTest.moc"
