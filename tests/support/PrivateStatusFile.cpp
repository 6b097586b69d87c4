// Linked into every window test program. The test programs run from the program's folder in the build,
// where the program keeps its status file: their windows keep theirs in a folder of each run instead, so
// that a user's fixes, log and settings there neither reach the tests nor are overwritten by them. A test
// that needs a particular file still sets it on its window.
#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtGlobal>

#include "mainwin/StatusCommands.h"
#include "mainwin/StatusFile.h"
#include "mainwin/Tc_Main.h"

namespace {

void UsePrivateStatusFile() {
    static QTemporaryDir folder;
    if (!folder.isValid())
        qFatal("no folder for the test windows' status file: %s", qPrintable(folder.errorString()));
    TStatusCommands::SetDefaultStatusFileName(folder.filePath(QString::fromLatin1(StatusFileName)));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(UsePrivateStatusFile)
