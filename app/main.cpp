// Tellarc: start-up, the message loop and the end of the program.
#include <QApplication>

#include "mainwin/ProgramDirectory.h"
#include "mainwin/ProgramFonts.h"
#include "mainwin/SingleInstance.h"
#include "mainwin/Tc_Main.h"
#include "operations/Startup.h"

int main(int argc, char** argv) {
    StartCore();
    QApplication app(argc, argv);
    SingleInstance instance;
    if (!instance.TryAcquire())
        return 0;
    QApplication::setApplicationName("Tellarc");
    InstallFonts(ProgramDirectory());
    TMain main;
    main.show();
    const int code = QApplication::exec();
    RemoveFonts();
    return code;
}
