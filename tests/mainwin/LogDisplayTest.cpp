// The log display of the main window: its look, and browsing the log with the line buttons and deleting
// the record on display with "Delete &Log Line", driven by real mouse clicks and keys.
#include <QLabel>
#include <QMenu>
#include <QToolButton>
#include <QtTest>

#include "feedback/ProgramFonts.h"
#include "mainwin/Tc_Main.h"
#include "settings/DisplaySettings.h"
#include "tests/mainwin/MainWinTesting.h"
#include "tests/support/CoreState.h"

namespace {

QString Line(int n, int k) {
    return QString("record %1 line %2").arg(n).arg(k);
}

} // namespace

class LogDisplayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        StartCoreAtDefaults();
        // The program's own faces, so that the widths below are those the user sees.
        QCOMPARE(InstallFonts(TELLARC_RUNTIME_DIR), 2);
    }
    void cleanupTestCase() { RemoveFonts(); }
    void init() { StartCoreAtDefaults(); }

    void look();
    void browse_data();
    void browse();
};

void LogDisplayTest::look() {
    TMain window;
    QVERIFY(ShowActive(window));
    // Nothing to show at start.
    for (QLabel* out :
         {Part<QLabel>(window, "xOut1"), Part<QLabel>(window, "xOut2"), Part<QLabel>(window, "xOut3")})
        QCOMPARE(out->text(), QString());
    QCOMPARE(Part<QLabel>(window, "xLine")->text(), QString("Line 0"));

    window.LogDB().Add("Distance from A to B", "", "(S) 1.000 km");
    QCOMPARE(Part<QLabel>(window, "xOut1")->text(), QString("Distance from A to B"));
    QCOMPARE(Part<QLabel>(window, "xOut2")->text(), QString());
    QCOMPARE(Part<QLabel>(window, "xOut3")->text(), QString("(S) 1.000 km"));
    QCOMPARE(Part<QLabel>(window, "xLine")->text(), QString("Line 1"));

    // The first two lines left-aligned in aqua, the result right-aligned in yellow, all in the fixed-pitch
    // face on black.
    const struct {
        QLabel* label;
        Qt::Alignment horizontal;
        QColor colour;
    } lines[] = {{Part<QLabel>(window, "xOut1"), Qt::AlignLeft, QColor(0, 255, 255)},
                 {Part<QLabel>(window, "xOut2"), Qt::AlignLeft, QColor(0, 255, 255)},
                 {Part<QLabel>(window, "xOut3"), Qt::AlignRight, QColor(255, 255, 0)}};
    for (const auto& line : lines) {
        const QString name = line.label->objectName();
        QVERIFY2((line.label->alignment() & Qt::AlignHorizontal_Mask) == line.horizontal, qPrintable(name));
        QVERIFY2(line.label->palette().color(QPalette::WindowText) == line.colour, qPrintable(name));
        QVERIFY2(line.label->palette().color(QPalette::Window) == QColor(Qt::black), qPrintable(name));
        QVERIFY2(line.label->font().family() == "Q Thick", qPrintable(name));
        QVERIFY2(line.label->textFormat() == Qt::PlainText, qPrintable(name));
        QVERIFY2(Part<QFrame>(window, "xDisPanel")->rect().contains(line.label->geometry()),
                 qPrintable(name));
    }
    // A full line of 48 characters of the fixed-pitch face fits the display.
    QVERIFY(QFontInfo(Part<QLabel>(window, "xOut1")->font()).fixedPitch());
    const QFontMetrics metrics(Part<QLabel>(window, "xOut1")->font());
    QVERIFY(metrics.horizontalAdvance(QString(48, 'W')) <= Part<QLabel>(window, "xOut1")->width());
}

void LogDisplayTest::browse_data() {
    // Five records are logged, the newest on display; then u (line up), d (line down) and x ("Delete &Log
    // Line") in order.
    QTest::addColumn<QString>("steps");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("shown");  // record number on display afterwards (0: nothing)
    QTest::addColumn<int>("former"); // its number before any deletion (the texts shown are its own)

    QTest::newRow("up from the newest") << "u" << 5 << 4 << 4;
    QTest::newRow("up twice, then down") << "uud" << 5 << 4 << 4;
    QTest::newRow("down at the newest does nothing") << "d" << 5 << 5 << 5;
    QTest::newRow("up at record 1 does nothing") << "uuuuu" << 5 << 1 << 1;
    QTest::newRow("deleting record 3 shows the former 4 as 3") << "uux" << 4 << 3 << 4;
    QTest::newRow("deleting record 1 shows the former 2 as 1") << "uuuux" << 4 << 1 << 2;
    QTest::newRow("deleting the newest shows the new last") << "x" << 4 << 4 << 4;
    QTest::newRow("deleting every record leaves nothing") << "xxxxx" << 0 << 0 << 0;
    QTest::newRow("deleting with the log empty does nothing") << "xxxxxx" << 0 << 0 << 0;
    QTest::newRow("down after a deletion in the middle") << "uuxd" << 4 << 4 << 5;
}

void LogDisplayTest::browse() {
    QFETCH(QString, steps);
    QFETCH(int, count);
    QFETCH(int, shown);
    QFETCH(int, former);

    TMain window;
    QVERIFY(ShowActive(window));
    for (int n = 1; n <= 5; ++n)
        window.LogDB().Add(Line(n, 1).toStdString(), Line(n, 2).toStdString(), Line(n, 3).toStdString());

    for (QChar step : steps) {
        if (step == 'u') {
            QTest::mouseClick(Part<QToolButton>(window, "xLineUp"), Qt::LeftButton);
        } else if (step == 'd') {
            QTest::mouseClick(Part<QToolButton>(window, "xLineDown"), Qt::LeftButton);
        } else {
            QTest::keyClick(&window, Qt::Key_D, Qt::AltModifier);
            QTRY_VERIFY(Part<QMenu>(window, "mData")->isVisible());
            QTest::keyClick(Part<QMenu>(window, "mData"), Qt::Key_L);
            QTRY_VERIFY(!Part<QMenu>(window, "mData")->isVisible());
        }
    }

    QCOMPARE(window.LogDB().Count(), count);
    QCOMPARE(window.LogDB().CurLine(), shown);
    QCOMPARE(Part<QLabel>(window, "xLine")->text(), QString("Line %1").arg(shown));
    const QLabel* outs[] = {Part<QLabel>(window, "xOut1"), Part<QLabel>(window, "xOut2"),
                            Part<QLabel>(window, "xOut3")};
    for (int k = 1; k <= 3; ++k)
        QCOMPARE(outs[k - 1]->text(), former ? Line(former, k) : QString());
}

QTEST_MAIN(LogDisplayTest)
#include "LogDisplayTest.moc"
