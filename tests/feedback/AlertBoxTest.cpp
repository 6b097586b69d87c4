// The question box: its three layouts, the answers of Enter, Escape, the buttons and their letters, its
// place over a control, its cue, the preset answers that stand in for the user, and the notice, which
// shows the information icon where a question shows the question mark.
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QtTest>
#include <algorithm>
#include <array>
#include <memory>

#include "feedback/BoxPictures.h"
#include "feedback/Cues.h"
#include "feedback/D_Alert.h"
#include "settings/DisplaySettings.h"
#include "tests/support/CoreState.h"
#include "tests/support/ModalAnswer.h"

namespace {

// Separators inside a question's text: code 1 starts the second line and code 2 the third.
const std::string Code1(1, '\1');
const std::string Code2(1, '\2');

// Asks isHidden, not isVisible: the labels of a box that is not on the screen are never visible,
// yet the preset answer test reads them in that state.
QStringList ShownLines(const TAlertBox& box) {
    QStringList lines;
    for (const QLabel* label : {box.xText1, box.xText2, box.xText3})
        if (!label->isHidden())
            lines << label->text();
    return lines;
}

QStringList ShownButtons(const TAlertBox& box) {
    QStringList captions;
    for (const QPushButton* button : {box.xYes, box.xNo, box.xCancel})
        if (!button->isHidden())
            captions << button->text();
    return captions;
}

// Asks text with the given buttons and answers with one key press once the box is on the screen.
int AnswerByKey(TAlertBox& box, const std::string& text, int buttons, int key,
                Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // Has to exist before Ask is called, because Ask does not return until the box has been
    // answered.
    ModalAnswer answer(
        [key, modifiers](QWidget* modal) { QTest::keyClick(modal, static_cast<Qt::Key>(key), modifiers); });
    const int result = box.Ask(text, buttons);
    // -1 is none of the results 2, 6 and 7 that the tests expect, so a key press that never came
    // shows up as a wrong result.
    return answer.Expired() ? -1 : result;
}

} // namespace

// One box serves all tests. The free functions Ask and Inform work on this same box, which is why
// tests can call them and then read the lines and buttons from it.
class AlertBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        StartCoreAtDefaults();
        QApplication::setApplicationName(QStringLiteral("Tellarc"));
        box = std::make_unique<TAlertBox>();
        // Set once for the whole run, as init does not repeat it; playsQuestionCue depends on it.
        TAlertBox::SetCue(cueQuestion);
    }
    void init() {
        StartCoreAtDefaults();
        // A preset answer left over from a failed test would otherwise answer the next test's
        // question without showing the box.
        TAlertBox::ClearAnswers();
    }
    void cleanupTestCase() { box.reset(); }

    void layouts_data();
    void layouts();
    void keys_data();
    void keys();
    void clicks_data();
    void clicks();
    void placedOverControl();
    void playsQuestionCue();
    void presetAnswersInOrder();
    void noticeHasItsOwnIcon();

private:
    std::unique_ptr<TAlertBox> box;
};

void AlertBoxTest::layouts_data() {
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("captions");

    QTest::newRow("one line, OK alone")
        << QByteArray("Delete all fixes?") << 1 << QStringList{"Delete all fixes?"} << QStringList{"&OK"};
    QTest::newRow("two lines, Yes and No")
        << QByteArray(("Fix WAW/PL is not in the database." + Code1 + "Append it?").c_str()) << 2
        << QStringList{"Fix WAW/PL is not in the database.", "Append it?"} << QStringList{"&Yes", "&No"};
    QTest::newRow("leave question")
        << QByteArray(
               ("You are about to leave Tellarc." + Code1 + "Would you like to save the status?").c_str())
        << 3 << QStringList{"You are about to leave Tellarc.", "Would you like to save the status?"}
        << QStringList{"&Yes", "&No", "&Cancel"};
    QTest::newRow("three lines, three buttons")
        << QByteArray(("First" + Code1 + "Second line" + Code2 + "Third").c_str()) << 3
        << QStringList{"First", "Second line", "Third"} << QStringList{"&Yes", "&No", "&Cancel"};
    QTest::newRow("short text, wide button row")
        << QByteArray("Ok?") << 3 << QStringList{"Ok?"} << QStringList{"&Yes", "&No", "&Cancel"};
}

// Checks the box as it is on the screen, then closes it with Escape.
void AlertBoxTest::layouts() {
    QFETCH(QByteArray, text);
    QFETCH(int, buttons);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, captions);

    TAlertBox& b = *box;
    bool checked = false;
    // The checks run while Ask is waiting. A failing one leaves only this lambda, before checked
    // is set and before Escape is sent, so the test body looks at both the expiry and the flag
    // afterwards.
    ModalAnswer answer([&](QWidget* modal) {
        QCOMPARE(modal, &b);
        QCOMPARE(b.windowTitle(), QStringLiteral(" Tellarc"));
        QCOMPARE(ShownLines(b), lines);
        QCOMPARE(ShownButtons(b), captions);
        QCOMPARE(b.font().family(), QStringLiteral("Q Prop"));
        QCOMPARE(b.font().pixelSize(), 11);
        QVERIFY(b.font().bold());

        const QFontMetrics metrics(b.font());
        const int n = static_cast<int>(lines.size());
        const int h = metrics.height();
        // The more lines, the tighter the spacing. With a font height of 14, v is 20 for one line,
        // 17 for two and 14 for three.
        const int v = h + 9 - 3 * n;
        const std::array<QLabel*, 3> labels = {b.xText1, b.xText2, b.xText3};
        int widest = 0;
        for (int k = 0; k < n; ++k) {
            QCOMPARE(labels[k]->x(), 48);
            // With two lines and v at 17, the labels start at 13 and 34, a step of 21.
            QCOMPARE(labels[k]->y(), k == 0 ? v - 4 : labels[k - 1]->y() + v + 4);
            QVERIFY(labels[k]->width() >= metrics.horizontalAdvance(lines[k]));
            widest = std::max(widest, labels[k]->width());
        }
        const int lastTop = labels[n - 1]->y();
        // Centres a height of 32 on the text block, which runs from the top of the first label to
        // v below the top of the last. In the same example this is (13 + 34 + 17 - 32) / 2 = 16.
        QCOMPARE(b.xIcon->y(), (b.xText1->y() + lastTop + v - 32) / 2);
        QVERIFY(b.xIcon->x() + b.xIcon->width() <= 48);

        // The text needs its 48 pixels on the left and 16 on the right. Three buttons need 240, so
        // the text decides the width only when its widest label exceeds 176.
        QCOMPARE(b.width(), std::max(widest + 64, buttons * 78 + 6));
        const std::array<QPushButton*, 3> row = {b.xYes, b.xNo, b.xCancel};
        // The row of three buttons is 228 wide. In a box of 240 it starts at (240 - 228) / 2 - 3 =
        // 3, so it sits three pixels left of the exact centre.
        QCOMPARE(b.xYes->x(), (b.width() - (buttons * 78 - 6)) / 2 - 3);
        for (int i = 0; i < buttons; ++i) {
            QCOMPARE(row[i]->size(), QSize(72, 24));
            // For two lines with v at 17 the buttons start at 34 + 34 - 4 = 64, which makes the
            // box 94 high.
            QCOMPARE(row[i]->y(), lastTop + 2 * v - 4);
            if (i > 0)
                QCOMPARE(row[i]->x(), row[i - 1]->x() + 72 + 6);
        }
        QCOMPARE(b.height(), b.xYes->y() + 24 + 6);
        checked = true;
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    b.Ask(text.toStdString(), buttons);
    QVERIFY(!answer.Expired());
    QVERIFY(checked);
    QVERIFY(!b.isVisible());
}

void AlertBoxTest::keys_data() {
    QTest::addColumn<int>("buttons");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("result");

    QTest::newRow("Enter, OK box") << 1 << int(Qt::Key_Return) << 0 << 6;
    // Escape gives 7, the result of No, even though this box shows no such button; only a box with
    // Cancel turns Escape into 2.
    QTest::newRow("Escape, OK box") << 1 << int(Qt::Key_Escape) << 0 << 7;
    QTest::newRow("Enter, Yes No") << 2 << int(Qt::Key_Return) << 0 << 6;
    QTest::newRow("Escape, Yes No") << 2 << int(Qt::Key_Escape) << 0 << 7;
    // The keypad's Enter has its own key code in Qt, apart from Key_Return, so it needs its own
    // row.
    QTest::newRow("keypad Enter, Yes No Cancel") << 3 << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << 6;
    QTest::newRow("Escape, Yes No Cancel") << 3 << int(Qt::Key_Escape) << 0 << 2;
    // A caption's letter answers without Alt here, and the next row shows that it also does with
    // Alt.
    QTest::newRow("letter N") << 3 << int(Qt::Key_N) << 0 << 7;
    QTest::newRow("Alt+C") << 3 << int(Qt::Key_C) << int(Qt::AltModifier) << 2;
    // The OK caption sits on the Yes button, hence the result 6.
    QTest::newRow("letter O of OK") << 1 << int(Qt::Key_O) << 0 << 6;
}

void AlertBoxTest::keys() {
    QFETCH(int, buttons);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, result);
    QCOMPARE(
        AnswerByKey(*box, "Line one" + Code1 + "Line two", buttons, key, Qt::KeyboardModifiers(modifiers)),
        result);
}

void AlertBoxTest::clicks_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::newRow("Yes") << "xYes" << 6;
    QTest::newRow("No") << "xNo" << 7;
    QTest::newRow("Cancel") << "xCancel" << 2;
}

void AlertBoxTest::clicks() {
    QFETCH(QString, button);
    QFETCH(int, result);
    ModalAnswer answer([&button](QWidget* modal) {
        // Looks the button up by its object name, so the names in the data rows must match those
        // the box gives its buttons.
        auto* target = modal->findChild<QPushButton*>(button);
        QVERIFY(target);
        QTest::mouseClick(target, Qt::LeftButton);
    });
    QCOMPARE(box->Ask("Save the fixes?", 3), result);
    QVERIFY(!answer.Expired());
}

// Checked on the screen: a hidden window's geometry is not where the platform will put its frame.
void AlertBoxTest::placedOverControl() {
    QWidget window;
    window.setGeometry(120, 90, 400, 300);
    auto* control = new QWidget(&window);
    control->setGeometry(40, 200, 120, 60);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    QRect frame;
    ModalAnswer answer([&frame](QWidget* modal) {
        QVERIFY(QTest::qWaitForWindowExposed(modal));
        frame = modal->frameGeometry();
        QTest::keyClick(modal, Qt::Key_Escape);
    });
    QCOMPARE(box->Ask_At("Over the control?", 2, control), 7);
    QVERIFY(!answer.Expired());
    // The point (60, 30) is the middle of the 120 by 60 control in its own coordinates. The box is
    // centred on it by its whole frame, title bar included, not by its inner area.
    const QPoint centre = control->mapToGlobal(QPoint(60, 30));
    QCOMPARE(frame.left(), centre.x() - frame.width() / 2);
    QCOMPARE(frame.top(), centre.y() - frame.height() / 2);
}

void AlertBoxTest::playsQuestionCue() {
    SoundRecorder sound;
    SetSoundService(&sound);
    ModalAnswer answer([&sound](QWidget* modal) {
        // Keeps the event loop running until the cue arrives, so the box is not closed before it
        // has had time to play.
        QTRY_VERIFY(!sound.played.empty());
        QTest::keyClick(modal, Qt::Key_Return);
    });
    box->Ask("Play?", 1);
    // The recorder is local, so it is detached before any check below can return early and leave
    // the service pointing at a dead object.
    SetSoundService(nullptr);
    QVERIFY(!answer.Expired());
    QCOMPARE(sound.played, std::vector<std::string>{"tlc_que.wav"});
}

// Preset answers are used once each, in order; the box is arranged for each question but never shown.
void AlertBoxTest::presetAnswersInOrder() {
    SoundRecorder sound;
    SetSoundService(&sound);
    TAlertBox::AnswerNext(2);
    TAlertBox::AnswerNext(6);
    QCOMPARE(Ask("First" + Code1 + "question", 3), 2);
    QCOMPARE(ShownLines(*box), (QStringList{"First", "question"}));
    QCOMPARE(Ask("Second", 1), 6);
    QCOMPARE(ShownButtons(*box), QStringList{"&OK"});
    QVERIFY(!box->isVisible());
    // Gives a cue that was merely queued the chance to reach the recorder; without this the check
    // for silence could pass too early.
    QCoreApplication::processEvents();
    SetSoundService(nullptr);
    QVERIFY(sound.played.empty());
    // Both preset answers are used up, so this question appears on the screen and needs a key.
    QCOMPARE(AnswerByKey(*box, "Third, from the user", 2, Qt::Key_Return), 6);
}

// A notice shows OK alone beside the information icon; the next question has the question mark again.
void AlertBoxTest::noticeHasItsOwnIcon() {
    const QImage information = InformationIcon().toImage();
    const QImage question = QuestionIcon().toImage();
    // If the two pictures were equal, the icon comparisons below would prove nothing.
    QVERIFY(information != question);
    QImage shown;
    QStringList buttons;
    ModalAnswer answer([&](QWidget* modal) {
        // The icon and buttons are taken while the notice is open; the lines are read after it
        // closes, as the labels keep their text.
        shown = box->xIcon->pixmap().toImage();
        buttons = ShownButtons(*box);
        QTest::keyClick(modal, Qt::Key_Return);
    });
    Inform("3 points read.");
    QVERIFY(!answer.Expired());
    QVERIFY(!box->isVisible());
    QCOMPARE(ShownLines(*box), QStringList{"3 points read."});
    QCOMPARE(buttons, QStringList{"&OK"});
    QVERIFY(shown == information);

    // Asked on the box that has just shown the notice, so the icon must be set anew for a
    // question.
    QCOMPARE(AnswerByKey(*box, "Proceed?", 2, Qt::Key_Return), 6);
    QVERIFY(box->xIcon->pixmap().toImage() == question);
}

QTEST_MAIN(AlertBoxTest)
#include "AlertBoxTest.moc"
