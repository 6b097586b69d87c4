#include "mainwin/ProgramDirectory.h"

#include <QCoreApplication>
#include <QDir>

QString ProgramDirectory() { return QDir(QCoreApplication::applicationDirPath()).absolutePath() + '/'; }
