// Tellarc: start-up, the message loop and the end of the program.
#include <QApplication>
#include <QDBusConnection>
#include <QScopeGuard>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <thread>

#include "app/CommandLine.h"
#include "app/ProgramFrame.h"
#include "app/ProgramStyle.h"
#include "mainwin/ProgramDirectory.h"
#include "mainwin/SingleInstance.h"
#include "operations/Startup.h"

namespace {

// The first window shown, the splash, brings up the accessibility bridge, which waits for a connection
// to the desktop's session bus: some milliseconds, more where there is no bus to find and the bus
// library tries to start one. The connection is made on a thread of its own from the moment Qt allows
// it, while QApplication is still being made, so that the bus is ready or nearly so when the splash
// needs it; the fonts and the splash are made meanwhile.
std::jthread sessionBus;

void ConnectSessionBus() {
    sessionBus = std::jthread([] { QDBusConnection::sessionBus(); });
}

} // namespace

// Called by QApplication's constructor once the application object exists and the display is open.
Q_COREAPP_STARTUP_FUNCTION(ConnectSessionBus)

int main(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    const CommandLine commandLine = ReadCommandLine(arguments);
    if (commandLine.action == CommandLine::Exit) {
        std::fputs(commandLine.output.toLocal8Bit().constData(), stdout);
        return 0;
    }
    if (commandLine.action == CommandLine::Refuse) {
        std::fputs(commandLine.error.toLocal8Bit().constData(), stderr);
        return UsageExitCode;
    }

    StartCore();
    // A second instance ends here, silently and before it has even reached the display.
    SingleInstance instance;
    if (!instance.TryAcquire())
        return 0;
    // The first font the windows ask for makes fontconfig read its configuration and caches, some
    // milliseconds of work; it is done here on a thread of its own while QApplication opens the display.
    std::jthread fontconfig(FcInit);
    QApplication app(argc, argv);
    // The bus's thread ends before the application object goes.
    const auto joinSessionBus = qScopeGuard([] {
        if (sessionBus.joinable())
            sessionBus.join();
    });
    QApplication::setStyle(new TProgramStyle);
    // The desktop matches the windows to the launcher entry, for their icon and their name.
    QGuiApplication::setDesktopFileName(QStringLiteral(TELLARC_APP_ID));
    const QString programFile = QCoreApplication::applicationFilePath();
    const QString files = ProgramFilesFolder(programFile);
    fontconfig.join();
    ProgramFrame frame(files, ProgramHelpFile(programFile));
    return frame.Run();
}
