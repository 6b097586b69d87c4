// The installed program's files as the windows use them: the frame started on the folder that the
// installed program file leads to finds both screen faces (the backslash drawn as the degree sign), the
// four cue files and the help file.
#include <QFontInfo>
#include <QTextBrowser>
#include <QtTest>

#include "app/ProgramFrame.h"
#include "feedback/CanberraSoundService.h"
#include "feedback/Cues.h"
#include "feedback/HelpWindow.h"
#include "feedback/ProgramFonts.h"
#include "mainwin/ProgramDirectory.h"
#include "tests/support/AssetChecks.h"
#include "tests/support/CoreState.h"

class InstalledFilesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { StartCoreAtDefaults(); }
    void frameFindsTheInstalledFiles();
};

void InstalledFilesTest::frameFindsTheInstalledFiles() {
    const QString program = QStringLiteral(TELLARC_INSTALLED_PROGRAM);
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program));
    const QString folder = ProgramFilesFolder(program);
    QCOMPARE(folder, QDir::cleanPath(QFileInfo(program).path() + "/../share/tellarc") + '/');
    ProgramFrame frame(folder, ProgramHelpFile(program));

    for (const char* family : {PropFamily, ThickFamily}) {
        QFont font(QString::fromLatin1(family));
        font.setPixelSize(16);
        QCOMPARE(QFontInfo(font).family(), QString::fromLatin1(family));
        const QImage degree = Render(font, QStringLiteral("\u00B0"));
        QVERIFY(HasInk(degree));
        QCOMPARE(Render(font, QStringLiteral("\\")), degree);
    }

    // Each cue file is found and decoded; whether it sounds is the machine's business.
    for (int n = 1; n <= CueCount(); ++n) {
        PlayCue(n);
        const CanberraSoundService::Report report = frame.Sound().WaitForSoundThread();
        QCOMPARE(report.file, CueFileName(n));
        QVERIFY2(report.outcome != CanberraSoundService::Outcome::Missing &&
                     report.outcome != CanberraSoundService::Outcome::Undecoded,
                 report.file.c_str());
    }

    frame.Help().ShowTopic(MainPanelTopic);
    QVERIFY(frame.Help().isVisible());
    QVERIFY(frame.Help().Browser()->toPlainText().contains("The main window"));
    frame.Help().CloseHelp();
}

QTEST_MAIN(InstalledFilesTest)
#include "InstalledFilesTest.moc"
