// The help's "A first session", followed to the letter in the program's own windows: the texts that the
// help tells a newcomer to type are taken from the help file itself and typed key by key, the degree sign
// as the key that types "°" in the first fix and as "D" in the second, with the keys the help names
// (Enter, Tab, Shift+Enter, Alt+X, the space bar). Each step must do what the help says it does.
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include "app/ProgramFrame.h"
#include "feedback/Tc_about.h"
#include "mainwin/Tc_Main.h"
#include "tests/mainwin/MainWinTesting.h"
#include "tests/support/CoreState.h"
#include "tests/support/ModalKeys.h"

namespace {

const QString AssetDir = QStringLiteral(TELLARC_RUNTIME_DIR);
const QString DegreeSign = QString(QChar(0xB0));

// The files the build places beside the program, copied into folder; returns its path with a separator.
QString ProgramFolder(const QTemporaryDir& folder) {
    for (const char* name : {"QUADROP.FON", "QUADROT.FON", "tlc_err.wav", "tlc_inp.wav", "tlc_que.wav",
                             "tlc_don.wav", "tellarc.HLP"})
        QFile::copy(AssetDir + name, folder.filePath(name));
    return folder.path() + '/';
}

// The help's first session as HTML, from its heading to the end of its list of steps; "" without one.
QString FirstSessionHtml() {
    QFile file(AssetDir + "tellarc.HLP");
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString html = QString::fromUtf8(file.readAll());
    const qsizetype from = html.indexOf("A first session");
    const qsizetype to = from < 0 ? -1 : html.indexOf("</ol>", from);
    return to < 0 ? QString() : html.mid(from, to - from);
}

// The items of the list of steps, as HTML.
QStringList StepsHtml(const QString& html) {
    QStringList steps;
    static const QRegularExpression item(QStringLiteral("<li>(.*?)</li>"),
                                         QRegularExpression::DotMatchesEverythingOption);
    for (auto match = item.globalMatch(html); match.hasNext();)
        steps << match.next().captured(1);
    return steps;
}

// A piece of the help as the help window shows it, its blanks simplified.
QString Plain(const QString& html) {
    QTextDocument text;
    text.setHtml(html);
    return text.toPlainText().simplified();
}

// The texts the help sets in code type (what to type), in order.
QStringList CodeTexts(const QString& stepHtml) {
    QStringList texts;
    static const QRegularExpression code(QStringLiteral("<code>(.*?)</code>"));
    for (auto match = code.globalMatch(stepHtml); match.hasNext();)
        texts << Plain(match.next().captured(1));
    return texts;
}

// Types text into the widget that has the focus, one key event per character, each with its own key
// code (the degree sign is Qt::Key_degree) and the character as the event's text.
void Type(const QString& text) {
    for (const QChar c : text) {
        QWidget* target = QApplication::focusWidget();
        QVERIFY(target);
        const bool capital = c >= 'A' && c <= 'Z';
        const auto key = c == ' ' ? Qt::Key_Space : static_cast<Qt::Key>(c.toUpper().unicode());
        QTest::sendKeyEvent(QTest::Click, target, key, QString(c),
                            capital ? Qt::ShiftModifier : Qt::NoModifier);
    }
}

void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
}

// The offscreen platform activates no window when a modal box closes; a window manager would.
bool BackToTheMainWindow(TMain& window) {
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window) &&
           QTest::qWaitFor([&] { return Part<TFixListView>(window, "xList")->hasFocus(); });
}

} // namespace

class FirstSessionTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { StartCoreAtDefaults(); }
    void followedToTheLetter();
};

void FirstSessionTest::followedToTheLetter() {
    const QString html = FirstSessionHtml();
    QVERIFY2(!html.isEmpty(), "the help has no first session");
    const QStringList stepHtml = StepsHtml(html);
    QCOMPARE(stepHtml.size(), 4);
    QStringList steps;
    for (const QString& step : stepHtml)
        steps << Plain(step);

    // What the steps tell the newcomer to type, and the keys they name.
    const QStringList fix1 = CodeTexts(stepHtml[1]);
    const QStringList fix2 = CodeTexts(stepHtml[2]);
    const QStringList operands = CodeTexts(stepHtml[3]);
    QVERIFY2(fix1.size() >= 3 && fix2.size() >= 3 && operands.size() == 2, qPrintable(steps.join('\n')));
    QCOMPARE(fix1.mid(0, 3),
             (QStringList{"WAW/PL", "52" + DegreeSign + "13'47\"N", "21" + DegreeSign + "00'44\"E"}));
    QCOMPARE(fix2.mid(0, 3),
             (QStringList{"BER/DE", "52" + DegreeSign + "31'12\"N", "13" + DegreeSign + "24'18\"E"}));
    QCOMPARE(operands, (QStringList{"WAW", "B"}));
    // The degree sign may be typed as itself or as "D".
    QVERIFY2(fix1.contains(DegreeSign) && fix1.contains("D"), qPrintable(fix1.join(' ')));
    QVERIFY(steps[0].startsWith("Press Enter in the empty fix list"));
    QVERIFY(steps[0].contains("\"Append Fix\"") ||
            steps[0].contains(QString::fromUtf8("\u201CAppend Fix\u201D")));
    QVERIFY(steps[1].contains("press Tab"));
    QVERIFY(steps[1].contains("press Enter"));
    QVERIFY(steps[2].startsWith("Press Shift+Enter"));
    QVERIFY(steps[3].contains("Alt+X") && steps[3].contains("space bar") && steps[3].contains("Tab") &&
            steps[3].contains("Enter"));
    QVERIFY(steps[3].contains("about 519 km"));

    QTemporaryDir dir;
    const QString folder = ProgramFolder(dir);
    ProgramFrame frame(folder, folder + "tellarc.HLP");
    TMain& window = frame.Main();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    frame.About().xTimerTimer(); // the splash gone, as after its time
    QVERIFY(BackToTheMainWindow(window));

    // Steps 1 and 2: Enter in the empty list; the name, Tab, the latitude, Tab, the longitude, Enter.
    // Step 3: Shift+Enter, the second fix typed the same way, its degree signs as "D".
    const auto typeFix = [](const QStringList& fix, const QString& degree) {
        return [fix, degree](QWidget*) {
            Type(fix[0]);
            Press(Qt::Key_Tab);
            Type(QString(fix[1]).replace(DegreeSign, degree));
            Press(Qt::Key_Tab);
            Type(QString(fix[2]).replace(DegreeSign, degree));
            Press(Qt::Key_Return);
        };
    };
    QStringList captions;
    const auto caption = [&](QWidget* box) { captions << box->windowTitle(); };
    {
        ModalKeys keys(5000);
        keys.Expect("FixInp", 0, Qt::NoModifier, [&](QWidget* box) {
            caption(box);
            typeFix(fix1, DegreeSign)(box);
        });
        Press(Qt::Key_Return);
        QTRY_VERIFY(keys.Done());
        QVERIFY2(!keys.Bitten(), "the first fix was not taken");
    }
    QCOMPARE(ListLines(Part<TFixListView>(window, "xList")),
             (QStringList{"WAW          PL 52\\13'47\"N  21\\00'44\"E"}));
    QVERIFY(BackToTheMainWindow(window));
    {
        ModalKeys keys(5000);
        keys.Expect("FixInp", 0, Qt::NoModifier, [&](QWidget* box) {
            caption(box);
            typeFix(fix2, "D")(box);
        });
        Press(Qt::Key_Return, Qt::ShiftModifier);
        QTRY_VERIFY(keys.Done());
        QVERIFY2(!keys.Bitten(), "the second fix was not taken");
    }
    QCOMPARE(captions, (QStringList{" Append Fix", " Append Fix"}));
    QCOMPARE(ListLines(Part<TFixListView>(window, "xList")),
             (QStringList{"WAW          PL 52\\13'47\"N  21\\00'44\"E",
                          "BER          DE 52\\31'12\"N  13\\24'18\"E"}));

    // Step 4: Alt+X; WAW and the space bar, Tab, B and a space, Enter: the distance on the log display.
    QVERIFY(BackToTheMainWindow(window));
    QStringList completed;
    {
        ModalKeys keys(5000);
        keys.Expect("InPan", 0, Qt::NoModifier, [&](QWidget*) {
            Type(operands[0] + ' ');
            completed << qobject_cast<QLineEdit*>(QApplication::focusWidget())->text();
            Press(Qt::Key_Tab);
            Type(operands[1] + ' ');
            completed << qobject_cast<QLineEdit*>(QApplication::focusWidget())->text();
            Press(Qt::Key_Return);
        });
        QTest::keyClick(&window, Qt::Key_X, Qt::AltModifier);
        QTRY_VERIFY(keys.Done());
        QVERIFY2(!keys.Bitten(), "the operation input panel did not take the two fixes");
    }
    QCOMPARE(completed, (QStringList{"WAW/PL", "BER/DE"}));
    QCOMPARE(Part<QLabel>(window, "xOut1")->text(), QString("Distance from WAW/PL to BER/DE"));
    static const QRegularExpression kilometres(QStringLiteral("(\\d+(\\.\\d+)?) km$"));
    const auto distance = kilometres.match(Part<QLabel>(window, "xOut3")->text());
    QVERIFY2(distance.hasMatch(), qPrintable(Part<QLabel>(window, "xOut3")->text()));
    QCOMPARE(qRound(distance.captured(1).toDouble()), 519);
}

QTEST_MAIN(FirstSessionTest)
#include "FirstSessionTest.moc"
