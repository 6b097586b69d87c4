// The error box: its width from the text, closing by any key or a press anywhere on it, the texts of
// Display and Number, the silent abort, the mouse cursor, its cue, and the hook that stands in for it.
#include <QFontMetrics>
#include <QFrame>
#include <QLabel>
#include <QScreen>
#include <QtTest>
#include <memory>

#include "feedback/Cues.h"
#include "feedback/D_Erdisp.h"
#include "feedback/Exceptions.h"
#include "feedback/Messages.h"
#include "geodesy/GreatCircle.h"
#include "geodesy/Vector.h"
#include "settings/DisplaySettings.h"
#include "tests/support/CoreState.h"
#include "tests/support/ModalAnswer.h"

namespace {

struct Seen {
    QSize size;
    QString text;
};

// Shows text in the box, notes its size and text while it is on the screen, and closes it with a key.
Seen ShowAndClose(TErrBox& box, const std::string& text) {
    Seen seen;
    // Set up before Show_Text, since the box has to be answered while that call is still running.
    // A QVERIFY that fails in here leaves only the lambda, so the key is not sent and the test
    // itself goes on.
    ModalAnswer answer([&seen](QWidget* modal) {
        auto* errBox = qobject_cast<TErrBox*>(modal);
        QVERIFY(errBox);
        seen = {errBox->size(), errBox->Txt->text()};
        QTest::keyClick(modal, Qt::Key_Space);
    });
    box.Show_Text(text);
    // The marker takes the place of the text, so a caller that compares the text fails on a box
    // nobody closed.
    if (answer.Expired())
        seen.text = QStringLiteral("(box not closed)");
    return seen;
}

} // namespace

// One box serves all the tests, so each finds it as the one before left it; this also shows that
// the box can be opened again and again. The core state is set up anew before each test.
class ErrBoxTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        StartCoreAtDefaults();
        box = std::make_unique<TErrBox>();
        // playsErrorCue relies on this: the cue chosen here is the one whose file it expects.
        TErrBox::SetCue(cueError);
    }
    void init() { StartCoreAtDefaults(); }
    // The hook is set on the class, not on one box, and the one in texts refers to a local list.
    // Clearing it here, after each test, also covers a test that stopped early.
    void cleanup() { TErrBox::SetShowHook({}); }
    void cleanupTestCase() { box.reset(); }

    void widthFollowsText_data();
    void widthFollowsText();
    void longTextWidensBox();
    void textTooWideForScreenWraps();
    void closedBy_data();
    void closedBy();
    void texts();
    void silentAbortShowsNothing();
    void playsErrorCue();

private:
    std::unique_ptr<TErrBox> box;
};

void ErrBoxTest::widthFollowsText_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("short") << "Disk full";
    QTest::newRow("message of 40 characters") << "Distance too large (>pi) and far too lon";
    QTest::newRow("long") << "This text is a good deal longer than any message of the table";
}

void ErrBoxTest::widthFollowsText() {
    QFETCH(QString, text);
    const Seen seen = ShowAndClose(*box, text.toStdString());
    QCOMPARE(seen.text, text);
    const QFontMetrics metrics(box->Txt->font());
    QCOMPARE(box->Txt->x(), 61);
    QVERIFY(box->Txt->width() >= metrics.horizontalAdvance(text));
    // The text starts at 61 and 18 pixels follow it, so a label 100 pixels wide makes a box of 179
    // by 57.
    QCOMPARE(seen.size, QSize(61 + box->Txt->width() + 18, 57));
    QCOMPARE(box->xBevel->size(), seen.size);
    QCOMPARE(box->Txt->font().pixelSize(), 16);
    QVERIFY(box->Txt->font().bold());
}

void ErrBoxTest::longTextWidensBox() {
    const int shortWidth = ShowAndClose(*box, "I/O error 5").size.width();
    const int longWidth = ShowAndClose(*box, "Cannot normalize a null vector").size.width();
    QVERIFY(shortWidth > 61 + 18);
    QVERIFY(longWidth > shortWidth);
    // The short text after the long one gets its first width back: the box shrinks too, and does
    // not keep the widest size so far.
    QCOMPARE(ShowAndClose(*box, "I/O error 5").size.width(), shortWidth);
}

// A text that would make the box wider than the screen is wrapped, and the box stays on the screen.
void ErrBoxTest::textTooWideForScreenWraps() {
    const std::string text(400, 'W');
    std::string spaced;
    // Cuts the 400 letters into 50 groups of 8 with a space after each, since wrapping at words
    // needs places to break.
    for (std::size_t i = 0; i < text.size(); i += 8)
        spaced += text.substr(i, 8) + " ";
    const Seen seen = ShowAndClose(*box, spaced);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QVERIFY(seen.size.width() <= screen.width() - 8);
    QVERIFY(seen.size.height() > 57);
    QVERIFY(box->Txt->height() <= seen.size.height());
}

void ErrBoxTest::closedBy_data() {
    QTest::addColumn<QString>("what"); // "key" or the object name of the part pressed
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("button");
    QTest::newRow("letter") << "key" << int(Qt::Key_A) << 0;
    QTest::newRow("Escape") << "key" << int(Qt::Key_Escape) << 0;
    QTest::newRow("Enter") << "key" << int(Qt::Key_Return) << 0;
    QTest::newRow("Shift alone") << "key" << int(Qt::Key_Shift) << 0;
    QTest::newRow("left press on the text") << "Txt" << 0 << int(Qt::LeftButton);
    QTest::newRow("right press on the icon") << "xIcon" << 0 << int(Qt::RightButton);
    QTest::newRow("press on the bevel") << "xBevel" << 0 << int(Qt::LeftButton);
    QTest::newRow("middle press on the box") << "ErrBox" << 0 << int(Qt::MiddleButton);
}

void ErrBoxTest::closedBy() {
    QFETCH(QString, what);
    QFETCH(int, key);
    QFETCH(int, button);
    ModalAnswer answer([&](QWidget* modal) {
        if (what == QLatin1String("key")) {
            // Only the press is sent, without a release, so the press alone has to close the box.
            // The same holds for the mouse below.
            QTest::keyPress(modal, static_cast<Qt::Key>(key));
            return;
        }
        // findChild looks only at what lies inside the box, so the box's own name, the ErrBox row,
        // is compared first.
        QWidget* part = modal->objectName() == what ? modal : modal->findChild<QWidget*>(what);
        QVERIFY(part);
        QTest::mousePress(part, static_cast<Qt::MouseButton>(button), {}, QPoint(2, 2));
    });
    box->Show_Text("File not found");
    // Acted shows that a box really came up to be closed; without it a box that never opened would
    // pass.
    QVERIFY(answer.Acted());
    QVERIFY(!answer.Expired());
    QVERIFY(!box->isVisible());
}

// What Display and Number show, through the hook that takes the box's place.
void ErrBoxTest::texts() {
    QStringList shown;
    TErrBox::SetShowHook([&shown](const std::string& text) { shown << QString::fromStdString(text); });
    box->Display(Error(msgNullVector));
    box->Display(ListIndexError());
    box->Display(InOutError(ENOENT));
    // Number takes the number of a message, not of an I/O error: 2 gives "Same or opposing fixes",
    // and 99, which has no message, gives "Undefined error".
    box->Number(2);
    box->Number(99);
    DisplayError(InvalidOpError());
    QCOMPARE(shown,
             (QStringList{"Cannot normalize a null vector", "List index out of bounds", "File not found",
                          "Same or opposing fixes", "Undefined error", "Invalid floating point operation"}));
    QVERIFY(!box->isVisible());
    // The label holds the last text although the hook kept the box off the screen. That text came
    // through DisplayError, so the free function works on this same box.
    QCOMPARE(box->Txt->text(), QStringLiteral("Invalid floating point operation"));
}

// The silent abort shows nothing; like every other exception it puts the mouse cursor back.
void ErrBoxTest::silentAbortShowsNothing() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Override cursors stack, so a single restore would leave the wait cursor in force; Display
    // has to take off both.
    QApplication::setOverrideCursor(Qt::BusyCursor);
    {
        // The inner block ends this answer before the next one is set up, so that the two do not
        // wait for the same box.
        ModalAnswer answer([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Space); }, 1000);
        box->Display(SilentAbort());
        // Gives a box that was merely queued the chance to appear before the check that none did.
        QCoreApplication::processEvents();
        QVERIFY(!answer.Acted());
        QVERIFY(!QApplication::overrideCursor());
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString text;
    bool arrow = false;
    ModalAnswer shown([&](QWidget* modal) {
        text = qobject_cast<TErrBox*>(modal)->Txt->text();
        // Read while the box is open, because the cursor has to be back before the box shows and
        // not only after it closes.
        arrow = !QApplication::overrideCursor();
        QTest::keyClick(modal, Qt::Key_Space);
    });
    box->Display(Error(msgSameOrOpposing));
    QCOMPARE(text, QStringLiteral("Same or opposing fixes"));
    QVERIFY(arrow);
}

void ErrBoxTest::playsErrorCue() {
    SoundRecorder sound;
    SetSoundService(&sound);
    ModalAnswer answer([&sound](QWidget* modal) {
        // Waits for the cue before sending the key, as it may start only after the box is on the
        // screen.
        QTRY_VERIFY(!sound.played.empty());
        QTest::keyClick(modal, Qt::Key_Space);
    });
    box->Show_Text("Error reading fix file");
    QVERIFY(!answer.Expired());

    DisplaySettings.SoundOn = false;
    ModalAnswer silent([](QWidget* modal) {
        // Leaves a late cue time to be recorded before the box closes.
        QTest::qWait(20);
        QTest::keyClick(modal, Qt::Key_Space);
    });
    box->Show_Text("Error reading fix file");
    SetSoundService(nullptr);
    // One entry for two showings: the first played its cue, the second, with the sound off, added
    // none.
    QCOMPARE(sound.played, std::vector<std::string>{"tlc_err.wav"});
}

QTEST_MAIN(ErrBoxTest)
#include "ErrBoxTest.moc"
