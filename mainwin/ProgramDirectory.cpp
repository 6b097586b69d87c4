#include "mainwin/ProgramDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include "feedback/HelpWindow.h"
#include "mainwin/StatusFile.h"

QString ProgramDirectory() { return QDir(QCoreApplication::applicationDirPath()).absolutePath() + '/'; }

QString ProgramFilesFolder(const QString& programFile) {
    const QFileInfo program(programFile);
    const QString beside = program.absoluteDir().absolutePath() + '/';
    if (QFileInfo(HelpFileFor(program.absoluteFilePath())).isFile())
        return beside;
    const QString shared = QDir::cleanPath(beside + QStringLiteral("../share/tellarc")) + '/';
    return QFileInfo(shared).isDir() ? shared : beside;
}

QString StatusFilePath() { return ProgramDirectory() + QString::fromLatin1(StatusFileName); }
