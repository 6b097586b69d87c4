// Tellarc: start-up, the message loop and the end of the program.
#include <QApplication>

#include "app/ProgramFrame.h"
#include "feedback/HelpWindow.h"
#include "mainwin/ProgramDirectory.h"
#include "mainwin/SingleInstance.h"
#include "operations/Startup.h"

int main(int argc, char** argv) {
    StartCore();
    // A second instance ends here, silently and before it has even reached the display.
    SingleInstance instance;
    if (!instance.TryAcquire())
        return 0;
    QApplication app(argc, argv);
    ProgramFrame frame(ProgramDirectory(), HelpFileFor(QCoreApplication::applicationFilePath()));
    return frame.Run();
}
