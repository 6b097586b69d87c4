// The program's frame with its real windows: what start-up has made when it returns, what the first
// showing of the main window starts, the end of the program (fonts removed, windows gone), and the message
// loop, which ends when the main window has closed even while the help window is open.
#include <QFile>
#include <QFontDatabase>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/ProgramFrame.h"
#include "feedback/CanberraSoundService.h"
#include "feedback/Cues.h"
#include "feedback/D_Alert.h"
#include "feedback/D_Erdisp.h"
#include "feedback/HelpWindow.h"
#include "feedback/Tc_about.h"
#include "mainwin/FixList.h"
#include "mainwin/Tc_FixIn.h"
#include "mainwin/Tc_Main.h"
#include "operations/Tc_Input.h"
#include "tests/mainwin/WindowParts.h"
#include "tests/support/CoreState.h"
#include "tests/support/ModalKeys.h"

namespace {

// The files the build places beside the program.
const QStringList ProgramFiles = {"QUADROP.FON", "QUADROT.FON", "tlc_err.wav", "tlc_inp.wav",
                                  "tlc_que.wav", "tlc_don.wav", "tellarc.HLP"};

// Fills folder with the program's files but those of missing; returns its path with a separator.
QString ProgramFolder(const QTemporaryDir& folder, const QStringList& missing = {}) {
    for (const QString& name : ProgramFiles)
        if (!missing.contains(name))
            QFile::copy(QStringLiteral(TELLARC_RUNTIME_DIR) + name, folder.filePath(name));
    return folder.path() + '/';
}

bool Installed(const char* family) {
    return QFontDatabase::families().contains(QString::fromLatin1(family));
}

} // namespace

class FrameTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { StartCoreAtDefaults(); }
    void startUp();
    void cuesSoundThroughTheFrame();
    void endOfProgram_data();
    void endOfProgram();
    void loopEndsWithTheMainWindow();
};

void FrameTest::startUp() {
    QTemporaryDir dir;
    const QString folder = ProgramFolder(dir);
    ProgramFrame frame(folder, folder + "tellarc.HLP");

    QCOMPARE(QCoreApplication::applicationName(), QString("Tellarc"));
    QCOMPARE(QCoreApplication::applicationVersion(), QString("1.00"));
    QVERIFY(Installed("Q Prop"));
    QVERIFY(Installed("Q Thick"));
    QCOMPARE(frame.Help().HelpFile(), folder + "tellarc.HLP");
    // The help's browser waits for the first topic, the sound system for the first cue: the start does
    // not pay for them.
    QVERIFY(!frame.Help().Browser());
    QVERIFY(!frame.Sound().WaitForSoundThread().backEndLoaded);

    // The splash is up, centred on the screen; the main window is made but not yet shown.
    QCOMPARE(AboutBox, &frame.About());
    QVERIFY(frame.About().isVisible());
    QVERIFY(!frame.About().SplashFinished());
    const QPoint screenCentre = frame.About().screen()->availableGeometry().center();
    QVERIFY2((frame.About().geometry().center() - screenCentre).manhattanLength() <= 2, "splash not centred");
    QVERIFY(!frame.Main().isVisible());

    // The boxes of the run wait until something needs them, the main window's first showing included.
    QCOMPARE(ErrBox, nullptr);
    QCOMPARE(InPan, nullptr);
    QCOMPARE(FixInp, nullptr);
    QCOMPARE(AlertBox, nullptr);
    frame.Main().show();
    QVERIFY(QTest::qWaitForWindowExposed(&frame.Main()));
    QCOMPARE(ErrBox, nullptr);
    QCOMPARE(InPan, nullptr);
    QCOMPARE(FixInp, nullptr);
    QCOMPARE(AlertBox, nullptr);
    // Then each is made once, in the main window's stack, the error box in "Q Prop", with their cues.
    const QList<QWidget*> boxes = {&frame.ErrorBox(), &frame.QuestionBox(), &frame.InputPanel(),
                                   &frame.FixInput()};
    QCOMPARE(boxes, (QList<QWidget*>{ErrBox, AlertBox, InPan, FixInp}));
    for (QWidget* box : boxes)
        QCOMPARE(box->parentWidget(), &frame.Main());
    QCOMPARE(&frame.ErrorBox(), ErrBox);
    QCOMPARE(frame.ErrorBox().Cue(), int(cueError));
    QCOMPARE(frame.QuestionBox().Cue(), int(cueQuestion));
    QCOMPARE(frame.ErrorBox().font().family(), QString("Q Prop"));

    // Every window has the program's icon in its title bar, in the theme's sizes up to 64 pixels and with
    // the theme's pixels.
    const QIcon icon = QApplication::windowIcon();
    QVERIFY(!icon.isNull());
    QCOMPARE(icon.availableSizes(),
             (QList<QSize>{{16, 16}, {22, 22}, {24, 24}, {32, 32}, {48, 48}, {64, 64}}));
    for (const QSize size : icon.availableSizes()) {
        const QImage theme(QStringLiteral(TELLARC_ICON_DIR "/%1x%1/apps/tellarc.png").arg(size.width()));
        QVERIFY(!theme.isNull());
        QCOMPARE(icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32),
                 theme.convertToFormat(QImage::Format_ARGB32));
    }
    for (QWidget* window : std::initializer_list<QWidget*>{&frame.Main(), &frame.About(), ErrBox, AlertBox,
                                                           &frame.Help(), InPan, FixInp})
        QVERIFY2(window->windowIcon().cacheKey() == icon.cacheKey(), qPrintable(window->objectName()));

    // The first showing: the counts shown, the focus on the fix list, the splash's closing timer started.
    QCOMPARE(Part<QLabel>(frame.Main(), "xNoFix")->text(), QString("N = 0"));
    QCOMPARE(Part<QLabel>(frame.Main(), "xLine")->text(), QString("Line 0"));
    QTRY_VERIFY(Part<TFixListView>(frame.Main(), "xList")->hasFocus());
    QVERIFY(frame.About().xTimer->isActive());
    QCOMPARE(frame.About().xTimer->interval(), TAboutBox::SplashInterval);
    frame.About().xTimerTimer();
    QVERIFY(!frame.About().isVisible());
    QVERIFY(frame.About().SplashFinished());
}

void FrameTest::cuesSoundThroughTheFrame() {
    QTemporaryDir dir;
    const QString folder = ProgramFolder(dir);
    ProgramFrame frame(folder, folder + "tellarc.HLP");

    // Before the cue starts, what is waiting for the windows is done.
    bool delivered = false;
    QMetaObject::invokeMethod(
        &frame.Main(), [&] { delivered = true; }, Qt::QueuedConnection);
    PlayCue(cueDone);
    QVERIFY(delivered);
    const CanberraSoundService::Report report = frame.Sound().WaitForSoundThread();
    QCOMPARE(report.file, std::string("tlc_don.wav"));
    QVERIFY(report.outcome != CanberraSoundService::Outcome::Missing);
}

void FrameTest::endOfProgram_data() {
    QTest::addColumn<QStringList>("missing");
    QTest::newRow("both font files") << QStringList{};
    QTest::newRow("the thick face missing") << QStringList{"QUADROT.FON"};
}

void FrameTest::endOfProgram() {
    QFETCH(QStringList, missing);
    QTemporaryDir dir;
    const QString folder = ProgramFolder(dir, missing);
    {
        ProgramFrame frame(folder, folder + "tellarc.HLP");
        QVERIFY(Installed("Q Prop"));
        QCOMPARE(Installed("Q Thick"), missing.isEmpty());
        frame.Main().show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame.Main()));
    }
    QVERIFY(!Installed("Q Prop"));
    QVERIFY(!Installed("Q Thick"));
    QCOMPARE(AboutBox, nullptr);
    QCOMPARE(ErrBox, nullptr);
    QCOMPARE(AlertBox, nullptr);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void FrameTest::loopEndsWithTheMainWindow() {
    QTemporaryDir dir;
    const QString folder = ProgramFolder(dir);
    ProgramFrame frame(folder, folder + "tellarc.HLP");

    bool helpShown = false;
    bool active = false;
    ModalKeys keys;
    keys.Expect("AlertBox", Qt::Key_N);
    QTimer::singleShot(0, &frame.Main(), [&] {
        frame.Main().activateWindow();
        active = QTest::qWaitForWindowActive(&frame.Main());
        QTest::keyClick(&frame.Main(), Qt::Key_F1);
        helpShown = frame.Help().isVisible();
        frame.Main().close();
    });
    // A loop that does not end is ended with a code of its own.
    QTimer stuck;
    stuck.setSingleShot(true);
    connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    stuck.start(15000);

    QCOMPARE(frame.Run(), 0);
    QVERIFY(active);
    QVERIFY(helpShown);
    QVERIFY(keys.Done());
    QVERIFY(!frame.Main().isVisible());
    // The close question sounded its cue through the frame's service, from the files beside the program.
    const CanberraSoundService::Report report = frame.Sound().WaitForSoundThread();
    QCOMPARE(report.file, CueFileName(cueQuestion));
    QVERIFY(report.outcome != CanberraSoundService::Outcome::Missing);
}

QTEST_MAIN(FrameTest)
#include "FrameTest.moc"
