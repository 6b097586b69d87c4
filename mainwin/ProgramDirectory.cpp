/*
 * Derives the program's file locations from the executable's path and the state of the file system
 * at each call; nothing is cached. Shared files are found by what exists, while the places for the
 * status file and the fix files depend on whether the program's folder can be written.
 */
#include "mainwin/ProgramDirectory.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "feedback/HelpWindow.h"
#include "mainwin/StatusFile.h"

std::string LocalName(const QString& fileName) {
    return QFile::encodeName(fileName).toStdString();
}

QString ProgramDirectory() {
    return QDir(QCoreApplication::applicationDirPath()).absolutePath() + '/';
}

QString ProgramFilesFolder(const QString& programFile) {
    const QFileInfo program(programFile);
    const QString beside = program.absoluteDir().absolutePath() + '/';
    if (QFileInfo(HelpFileFor(program.absoluteFilePath())).isFile())
        return beside;
    // For a program in /usr/bin/ this gives /usr/share/tellarc/. cleanPath resolves the ".." and
    // drops a trailing separator, so the separator is added afterwards; callers append file names
    // directly.
    const QString shared = QDir::cleanPath(beside + QStringLiteral("../share/tellarc")) + '/';
    return QFileInfo(shared).isDir() ? shared : beside;
}

QString ProgramHelpFile(const QString& programFile) {
    return ProgramFilesFolder(programFile) + QFileInfo(HelpFileFor(programFile)).fileName();
}

bool ProgramDirectoryWritable(const QString& programDirectory) {
    // The system's own answer for this process (access(2)): permissions, ACLs and read-only mounts.
    const QFileInfo folder(programDirectory);
    return folder.isDir() && folder.isWritable();
}

QString StatusFilePath() {
    const QString name = QString::fromLatin1(StatusFileName);
    const QString beside = ProgramDirectory();
    if (ProgramDirectoryWritable(beside))
        return beside + name;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + '/' + name;
}

QString FixFileFolder() {
    const QString beside = ProgramDirectory();
    return ProgramDirectoryWritable(beside) ? beside : QDir::homePath() + '/';
}
