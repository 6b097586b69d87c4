#include "mainwin/ProgramDirectory.h"

#include <QCoreApplication>
#include <QDir>

#include "mainwin/StatusFile.h"

QString ProgramDirectory() { return QDir(QCoreApplication::applicationDirPath()).absolutePath() + '/'; }

QString StatusFilePath() { return ProgramDirectory() + QString::fromLatin1(StatusFileName); }
