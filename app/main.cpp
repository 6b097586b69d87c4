// Tellarc: start-up, the message loop and the end of the program.
#include <QApplication>
#include <QDBusConnection>
#include <QScopeGuard>
#include <condition_variable>
#include <cstdio>
#include <fontconfig/fontconfig.h>
#include <mutex>
#include <optional>
#include <thread>

#include "app/CommandLine.h"
#include "app/ProgramFrame.h"
#include "app/ProgramStyle.h"
#include "mainwin/ProgramDirectory.h"
#include "mainwin/SingleInstance.h"
#include "operations/Startup.h"

namespace {

// Start-up work beside the window's thread, on one thread that starts with the program:
// - fontconfig's configuration and caches, which the first font the windows ask for would otherwise
//   read on the window's thread, some milliseconds of work, done while QApplication opens the display;
// - then the connection to the desktop's session bus, as soon as the application object exists. The
//   first window shown, the splash, brings up the accessibility bridge, which waits for that connection:
//   some milliseconds, more where there is no bus to find and the bus library tries to start one.
//   Made here while the fonts and the splash are made, the bus is ready or nearly so when it is needed.
class StartupHelper {
public:
    StartupHelper() : thread_([this](std::stop_token stop) { Run(stop); }) {}

    // Returns once fontconfig has read its configuration.
    void WaitForFontconfig() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return fontconfigReady_; });
    }
    // The application object exists: the bus may be connected.
    void ApplicationMade() {
        {
            const std::lock_guard lock(mutex_);
            applicationMade_ = true;
        }
        changed_.notify_all();
    }

private:
    void Run(std::stop_token stop) {
        FcInit();
        {
            const std::lock_guard lock(mutex_);
            fontconfigReady_ = true;
        }
        changed_.notify_all();
        std::unique_lock lock(mutex_);
        // Ended before there was an application object: no bus.
        if (!changed_.wait(lock, stop, [this] { return applicationMade_; }))
            return;
        lock.unlock();
        QDBusConnection::sessionBus();
    }

    std::mutex mutex_;
    std::condition_variable_any changed_;
    bool fontconfigReady_ = false;
    bool applicationMade_ = false;
    std::jthread thread_; // last: it goes first
};

StartupHelper* Helper = nullptr;

void TellHelperApplicationMade() {
    if (Helper)
        Helper->ApplicationMade();
}

} // namespace

// Called by QApplication's constructor once the application object exists and the display is open.
Q_COREAPP_STARTUP_FUNCTION(TellHelperApplicationMade)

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
    std::optional<StartupHelper> helper(std::in_place);
    Helper = &*helper;
    QApplication app(argc, argv);
    // The helper ends before the application object goes.
    const auto endHelper = qScopeGuard([&] {
        Helper = nullptr;
        helper.reset();
    });
    QApplication::setStyle(new TProgramStyle);
    // The desktop matches the windows to the launcher entry, for their icon and their name.
    QGuiApplication::setDesktopFileName(QStringLiteral(TELLARC_APP_ID));
    const QString programFile = QCoreApplication::applicationFilePath();
    const QString files = ProgramFilesFolder(programFile);
    helper->WaitForFontconfig();
    ProgramFrame frame(files, ProgramHelpFile(programFile));
    return frame.Run();
}
